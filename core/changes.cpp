/*
 * Describes edits to a property table as Change values and applies them in place. ApplyChange
 * picks a worker by kind; the worker checks the change against the table's current counts, edits
 * the table and returns the Change that reverses the edit. Applying that result in turn gives back
 * the forward change, so one function serves both undo and redo. A change that fails its check
 * leaves the table untouched and yields a default Change. Rows and properties are addressed by
 * position, so an undo fits only the state its change left behind, and a chain of them must be
 * applied in reverse order.
 */
#include "core/changes.h"

#include <utility>

Change Change::SetValue(int row, int property, const CString& text) {
    Change change;
    change.kind = Kind::setValue;
    change.row = row;
    change.property = property;
    change.text = text;
    return change;
}

// The values run record by record: with 3 properties, values[4] is property 1 of the second new
// record. Applying the change requires exactly count times the number of properties.
Change Change::InsertRecords(int row, int count, std::vector<CString> values) {
    Change change;
    change.kind = Kind::insertRecords;
    change.row = row;
    change.count = count;
    change.values = std::move(values);
    return change;
}

Change Change::DeleteRecords(int row, int count) {
    Change change;
    change.kind = Kind::deleteRecords;
    change.row = row;
    change.count = count;
    return change;
}

// The values are one per record in row order, or none at all, which leaves the new column blank.
Change Change::InsertProperty(int index, const PropertyDef& property, int32_t width, std::vector<CString> values) {
    Change change;
    change.kind = Kind::insertProperty;
    change.property = index;
    change.text = property.name;
    change.tag = property.tag;
    change.width = width;
    change.values = std::move(values);
    return change;
}

Change Change::RenameProperty(int index, const CString& name) {
    Change change;
    change.kind = Kind::renameProperty;
    change.property = index;
    change.text = name;
    return change;
}

Change Change::ExchangeProperties(int first) {
    Change change;
    change.kind = Kind::exchangeProperties;
    change.property = first;
    return change;
}

Change Change::DeleteProperty(int index) {
    Change change;
    change.kind = Kind::deleteProperty;
    change.property = index;
    return change;
}

// The record goes after the last one, with text only in its first property. A negative property
// count is taken as 0, since the cast to size_t would otherwise ask for a huge vector.
Change NewRecord(const PropertyTable& table) {
    std::vector<CString> values(static_cast<size_t>(table.PropertyCount() > 0 ? table.PropertyCount() : 0));
    if (!values.empty())
        values[0] = kNewRecordText;
    return Change::InsertRecords(table.RecordCount(), 1, std::move(values));
}

// The new property goes last and takes the tag found in the slot just beyond the count. With the
// table full there is no such slot to read, so the tag is 0, and InsertProperty then refuses the
// change.
Change NewProperty(const PropertyTable& table) {
    const int n = table.PropertyCount();
    const int32_t tag = n >= 0 && n < MAX_PROPERTIES ? table.properties[n].tag : 0;
    return Change::InsertProperty(n, {kNewPropertyName, tag}, kNewColumnWidth, {});
}

bool IsTyping(const Change& change) {
    return change.kind == Change::Kind::setValue || change.kind == Change::Kind::renameProperty;
}

// The row matters only for values, as a renamed property belongs to no record. Testing one side
// with IsTyping is enough because the kinds must be equal.
bool TypesIntoTheSameField(const Change& a, const Change& b) {
    return IsTyping(a) && a.kind == b.kind && a.property == b.property &&
           (a.kind != Change::Kind::setValue || a.row == b.row);
}

namespace {

// Slots `a` and `b` exchange their property, their width and, in every record, their values.
void ExchangeSlots(const PropertyTable& table, int a, int b) {
    std::swap(table.properties[a], table.properties[b]);
    if (table.columnWidths)
        std::swap(table.columnWidths[a], table.columnWidths[b]);
    for (int r = 0; r < table.RecordCount(); ++r)
        std::swap(table.records[r][a], table.records[r][b]);
}

Change SetValue(const PropertyTable& table, const Change& change) {
    if (!table.HoldsRecord(change.row) || !table.InUse(change.property))
        return {};
    // The value is held by reference, so the undo has to copy the old text before the assignment
    // overwrites it.
    CString& value = table.records[change.row][change.property];
    Change undo = Change::SetValue(change.row, change.property, value);
    value = change.text;
    return undo;
}

// The rows from `row` on move down `count` places; the rows beyond the count
// that they take come up into the gap, where the new values go.
Change InsertRecords(const PropertyTable& table, const Change& change) {
    const int records = table.RecordCount(), properties = table.PropertyCount();
    const int row = change.row, count = change.count;
    // Comparing the count with the room left avoids an overflow in records + count. The size test
    // is what keeps the value pointer below inside the vector.
    if (row < 0 || row > records || count < 1 || count > MAX_RECORDS - records ||
        change.values.size() != static_cast<size_t>(count) * static_cast<size_t>(properties))
        return {};
    // The last row must go first. With rows A B C D, row 1 and count 2, the swaps 3-5, 2-4 and 1-3
    // leave A, two spare rows, B C D; from the top down, D would land in the gap and be
    // overwritten.
    for (int r = records - 1; r >= row; --r)
        for (int p = 0; p < properties; ++p)
            std::swap(table.records[r][p], table.records[r + count][p]);
    const CString* value = change.values.data();
    for (int r = row; r < row + count; ++r)
        for (int p = 0; p < properties; ++p)
            table.records[r][p] = *value++;
    *table.recordCount = records + count;
    return Change::DeleteRecords(row, count);
}

// The removed rows' values go into the undo; the later rows move up, and the
// removed rows' slots end beyond the new count.
Change DeleteRecords(const PropertyTable& table, const Change& change) {
    const int records = table.RecordCount(), properties = table.PropertyCount();
    const int row = change.row, count = change.count;
    if (row < 0 || count < 1 || row >= records || count > records - row)
        return {};
    // Copied in the order InsertRecords reads them back, and before the swaps below move the rows.
    std::vector<CString> values;
    values.reserve(static_cast<size_t>(count) * static_cast<size_t>(properties));
    for (int r = row; r < row + count; ++r)
        for (int p = 0; p < properties; ++p)
            values.push_back(table.records[r][p]);
    // Here the order is ascending: rows A B C D E with row 1 and count 2 become A D E B C, and the
    // new count of 3 cuts off B and C.
    for (int r = row; r + count < records; ++r)
        for (int p = 0; p < properties; ++p)
            std::swap(table.records[r][p], table.records[r + count][p]);
    *table.recordCount = records - count;
    return Change::InsertRecords(row, count, std::move(values));
}

// The slot just beyond the count moves down to `index` (the later properties
// move up one place), where the new property goes: the undo of a delete puts
// every slot back as it was.
Change InsertProperty(const PropertyTable& table, const Change& change) {
    const int properties = table.PropertyCount(), records = table.RecordCount();
    const int index = change.property;
    // An index equal to the count is valid and appends; one slot must still be free.
    if (index < 0 || index > properties || properties >= MAX_PROPERTIES ||
        (!change.values.empty() && change.values.size() != static_cast<size_t>(records)))
        return {};
    for (int s = properties; s > index; --s)
        ExchangeSlots(table, s - 1, s);
    table.properties[index] = {change.text, change.tag};
    if (table.columnWidths)
        table.columnWidths[index] = change.width;
    for (int r = 0; r < records; ++r) {
        if (change.values.empty())
            table.records[r][index].Empty();
        else
            table.records[r][index] = change.values[static_cast<size_t>(r)];
    }
    *table.propertyCount = properties + 1;
    return Change::DeleteProperty(index);
}

Change RenameProperty(const PropertyTable& table, const Change& change) {
    if (!table.InUse(change.property))
        return {};
    CString& name = table.properties[change.property].name;
    Change undo = Change::RenameProperty(change.property, name);
    name = change.text;
    return undo;
}

// An exchange is its own inverse, so the change itself is returned as the undo.
Change ExchangeProperties(const PropertyTable& table, const Change& change) {
    if (!table.InUse(change.property) || !table.InUse(change.property + 1))
        return {};
    ExchangeSlots(table, change.property, change.property + 1);
    return change;
}

// The later properties and their values move down one place; the removed
// property and its values end in the slot just beyond the new count.
Change DeleteProperty(const PropertyTable& table, const Change& change) {
    const int index = change.property;
    if (!table.InUse(index))
        return {};
    // The undo takes the values, name, tag and width while they still stand at the index. A table
    // without column widths gives the default width instead.
    std::vector<CString> values;
    values.reserve(static_cast<size_t>(table.RecordCount()));
    for (int r = 0; r < table.RecordCount(); ++r)
        values.push_back(table.records[r][index]);
    Change undo = Change::InsertProperty(index, table.properties[index],
                                         table.columnWidths ? table.columnWidths[index] : kNewColumnWidth,
                                         std::move(values));
    // Neighbouring swaps carry the removed property to the end: A B C D with index 1 becomes A C B
    // D, then A C D B.
    for (int p = index; p + 1 < table.PropertyCount(); ++p)
        ExchangeSlots(table, p, p + 1);
    // Lowered only after the swaps, which have to reach the last property of the old count.
    --*table.propertyCount;
    return undo;
}

}  // namespace

// The table is passed as const, yet its contents and counts change, being written through the
// pointers it holds. The caller needs the returned Change to be able to undo.
Change ApplyChange(const PropertyTable& table, const Change& change) {
    using Kind = Change::Kind;
    switch (change.kind) {
    case Kind::setValue:
        return SetValue(table, change);
    case Kind::insertRecords:
        return InsertRecords(table, change);
    case Kind::deleteRecords:
        return DeleteRecords(table, change);
    case Kind::insertProperty:
        return InsertProperty(table, change);
    case Kind::renameProperty:
        return RenameProperty(table, change);
    case Kind::exchangeProperties:
        return ExchangeProperties(table, change);
    case Kind::deleteProperty:
        return DeleteProperty(table, change);
    case Kind::none:
        break;
    }
    return {};
}
