#pragma once
// The one vocabulary of the changes a person makes to the open group: each is
// a value (what to do, and everything it needs), applied to the group's table
// by one function that gives back the change that undoes it. The main window,
// the record panel and the property editor change the store only through it,
// so the undo history and the journal see every change.
//
// Property i is slot i of the properties and value i of every record: each
// change keeps the two in step across all records (and the column widths).
#include "core/record_store.h"

#include <cstdint>
#include <vector>

constexpr char kNewRecordText[] = "New Record";
constexpr char kNewPropertyName[] = "New Type";

struct Change {
    enum class Kind : uint8_t {
        none,                // nothing: what ApplyChange answers to a change that does not apply
        setValue,            // record `row` takes `text` as its value of `property`
        insertRecords,       // `count` records put in at `row` (the later ones move down), their values in
                             // `values`, record by record, one per property in use
        deleteRecords,       // `count` records from `row` removed (the later ones move up)
        insertProperty,      // a property put in at `property` (the later ones move up a slot): name
                             // `text`, `tag`, column `width`, and each record's value in `values` (one per
                             // record; none: empty in every record)
        renameProperty,      // property `property` takes the name `text`
        exchangeProperties,  // properties `property` and `property` + 1 exchange places
        deleteProperty,      // property `property` removed, with every record's value of it
    };
    static constexpr int kKinds = 8;

    Kind kind = Kind::none;
    int32_t row = 0;
    int32_t count = 0;
    int32_t property = 0;
    int32_t tag = 0;
    int32_t width = 0;
    CString text;
    std::vector<CString> values;

    explicit operator bool() const noexcept { return kind != Kind::none; }

    static Change SetValue(int row, int property, const CString& text);
    static Change InsertRecords(int row, int count, std::vector<CString> values);
    static Change DeleteRecords(int row, int count = 1);
    static Change InsertProperty(int index, const PropertyDef& property, int32_t width, std::vector<CString> values);
    static Change RenameProperty(int index, const CString& name);
    static Change ExchangeProperties(int first);
    static Change DeleteProperty(int index);
};

// "Добавить запись": a record after the last, "New Record" in property 0 and
// empty in the others.
Change NewRecord(const PropertyTable& table);
// "Добавить" of the property editor: property "New Type" after the last, empty
// in every record, at a new column's width; it carries the tag its slot holds.
Change NewProperty(const PropertyTable& table);

// Applies `change` to `table` (and its column widths, when the table has them)
// and returns the change that undoes it. A change that does not apply (an index
// that names nothing in use, a capacity it would pass, values that do not fit
// the counts) changes nothing and gives a change of kind none.
Change ApplyChange(const PropertyTable& table, const Change& change);

// Whether `b` after `a` goes on typing into one field: values set into the
// same field of the same record, or names given to the same property.
bool TypesIntoTheSameField(const Change& a, const Change& b);
// Whether a change is typing into a field (a value set, a property renamed).
bool IsTyping(const Change& change);
