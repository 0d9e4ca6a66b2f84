#include "ui/records/record_views.h"

#include "ui/records/record_order.h"

#include <cstdio>
#include <utility>
#include <vector>

RecordViews::RecordViews(CRecordStore& store, CListCtrl& list, CEditDialog& panel, CComboBox& groupCombo)
    : m_store(store), m_list(list), m_panel(panel), m_groupCombo(groupCombo) {}

void RecordViews::ShowGroup(const int32_t* widths) {
    // Columns and a full group's items go in with redraw off: the list draws
    // once, when everything is in. A column is inserted at the width it ends
    // with, as each later change of a column's width costs the header a redraw.
    // The panel's pairs come first: made after the items, they raised the
    // program's peak memory with a full group.
    // The edits are made as row 0, the current record once the items are
    // in, finds them (editable when the group is writable): making them
    // read-only first and editable again there cost each of them a message
    // under a frozen canvas, 5.8 ms of a start-up (`ratio startup-window`).
    const PropertyTable table = Table();
    const FrozenPanel frozen(m_panel);
    m_list.SetRedraw(FALSE);
    m_panel.SetEditable(m_writable && table.RecordCount() > 0);
    m_panel.ShowFields(table.properties, table.PropertyCount());
    for (int i = 0; i < table.PropertyCount(); ++i)
        InsertColumnAtStoredWidth(i, widths ? widths[i] : kNewColumnWidth);
    ForgetView();
    m_list.SetItemCount(table.RecordCount());
    for (int r = 0; r < table.RecordCount(); ++r)
        m_list.InsertItem(r, LPSTR_TEXTCALLBACKA);
    MakeCurrent(table.RecordCount() > 0 ? 0 : -1);
    // The widths the list does not take as they are go to it once the
    // records are in: 0xFFFF fits the column to the texts they bring.
    for (int i = 0; widths && i < table.PropertyCount(); ++i)
        if (AsTheListReadsIt(widths[i]) < 0)
            m_list.SetColumnWidth(i, static_cast<uint16_t>(widths[i]));
    m_list.SetRedraw(TRUE);
    RedrawAll();
}

// A stored width reaches the list as a column inserted at kNewColumnWidth
// whose width is set, once the records are in, to the stored value's low 16
// bits, which the list reads as a signed number (AsTheListReadsIt): 0xFFFF
// fits the column to its texts, and what becomes of the other negative values
// is the list's to decide. A width the list takes as it is (0 to 0x7FFF) comes
// out the same when the column is inserted at it, which spares the header a
// second redraw per column.
int RecordViews::AsTheListReadsIt(int32_t width) { return static_cast<int16_t>(static_cast<uint16_t>(width)); }

void RecordViews::InsertColumnAtStoredWidth(int i, int32_t width) {
    const int taken = AsTheListReadsIt(width);
    m_list.InsertColumn(i, Table().properties[i].name, LVCFMT_LEFT, taken >= 0 ? taken : kNewColumnWidth);
}

void RecordViews::ShowNoGroup() {
    ForgetView();
    m_panel.ClearFields();
    MakeCurrent(-1);
}

void RecordViews::SetWritable(bool writable) {
    m_writable = writable;
    m_panel.SetEditable(m_writable && m_current >= 0);
}

void RecordViews::ShowGroups() {
    const GroupList groups = m_store.Groups();
    m_groupCombo.ResetContent();
    for (int i = 0; groups.Holds(i); ++i)
        m_groupCombo.AddString(groups[i]);
    ShowOpenGroup();
}

void RecordViews::ShowOpenGroup() {
    const GroupList groups = m_store.Groups();
    m_groupCombo.SetCurSel(groups.Holds(m_store.m_currentGroup) ? m_store.m_currentGroup : -1);
}

// A new record stands at the end of the view (until the next sort), as it
// stands at the end of the store, and is shown whatever the filter.
void RecordViews::AddedRecord(int row) {
    m_shown.Appended(row);
    if (m_sortColumn >= 0) {
        m_sortColumn = -1;  // the order shown is no column's order any more
        ShowSortMark();
    }
    const int item = m_list.GetItemCount();
    m_list.InsertItem(item, LPSTR_TEXTCALLBACKA);
    MakeCurrent(row);
    m_list.EnsureVisible(item);
    ShowCount();
}

// The item that showed the record goes; the records after it in the store
// moved up one place, and the view follows them.
void RecordViews::DeletedRecord(int row) {
    const int item = m_shown.Removed(row);
    if (m_current == row)
        m_current = -1;
    else if (m_current > row)
        --m_current;
    ShowCount();
    if (item < 0)
        return;  // it was not shown
    m_list.DeleteItem(item);
    const int count = m_shown.Count();
    const int next = item < count ? item : count - 1;
    MakeCurrent(RecordAt(next));
    if (next >= 0)
        m_list.EnsureVisible(next);
}

void RecordViews::FoundRecord(int row) {
    m_list.SetFocus();
    MakeCurrent(row);
    if (m_current >= 0)
        m_list.EnsureVisible(ItemOf(m_current));
}

void RecordViews::FollowList() {
    const int highlighted = RecordAt(m_list.GetNextItem(-1, LVNI_SELECTED));
    if (highlighted >= 0 && highlighted != m_current)
        MakeCurrent(highlighted);
    else if (highlighted < 0 && m_current >= 0)
        MakeCurrent(m_current);  // a click beside the rows: the current record stays highlighted
}

void RecordViews::MakeCurrent(int row) {
    const FrozenPanel frozen(m_panel);
    const int current = Table().HoldsRecord(row) && ItemOf(row) >= 0 ? row : -1;
    m_currentMoves += current != m_current;
    m_current = current;
    HighlightCurrent();
    ShowCurrentRecord();
}

void RecordViews::HighlightCurrent() {
    if (m_current < 0)
        return;
    const int item = ItemOf(m_current);
    m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(item);
}

void RecordViews::SortBy(int column) {
    if (!Table().InUse(column))
        return;
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_descending = false;
    } else if (!m_descending) {
        m_descending = true;
    } else {
        m_sortColumn = -1;
    }
    if (m_sortColumn < 0) {
        std::vector<int> fileOrder(static_cast<size_t>(Table().RecordCount()));
        for (size_t r = 0; r < fileOrder.size(); ++r)
            fileOrder[r] = static_cast<int>(r);
        m_shown.Reorder(std::move(fileOrder));
    } else {
        m_shown.Reorder(RecordOrder(Table(), m_sortColumn, m_descending));
    }
    ShowSortMark();
    if (m_current >= 0) {  // the panel shows it already
        HighlightCurrent();
        m_list.EnsureVisible(ItemOf(m_current));
    }
    RedrawAll();
}

void RecordViews::FilterBy(const CString& text) {
    if (text == m_filterText)
        return;
    m_filterText = text;
    const UserTextFilter filter(text);
    const PropertyTable table = Table();
    if (filter.Empty()) {
        m_shown.ShowEveryRecord();
    } else {
        m_shown.ShowOnly([&](int record) {
            const CString* values = table.records[record];
            for (int p = 0; p < table.PropertyCount(); ++p)
                if (filter.Holds(values[p].GetString()))
                    return true;
            return false;
        });
    }
    ShowShownItems();
    // A current record still shown keeps the panel as it is: showing it again
    // set 30 edits' texts, 9 ms of the 30 that a character typed took
    // (`ratio filter` 1.66x -> 1.36x).
    if (ItemOf(m_current) >= 0)
        HighlightCurrent();
    else
        MakeCurrent(RecordAt(0));
    if (m_current >= 0)
        m_list.EnsureVisible(ItemOf(m_current));
    ShowCount();
}

// The items take their texts from the view, so only their number changes:
// items go from the end, or come after the last one.
void RecordViews::ShowShownItems() {
    const int wanted = m_shown.Count();
    m_list.SetRedraw(FALSE);
    if (wanted < m_list.GetItemCount())
        m_list.DeleteAllItems();
    m_list.SetItemCount(wanted);
    for (int item = m_list.GetItemCount(); item < wanted; ++item)
        m_list.InsertItem(item, LPSTR_TEXTCALLBACKA);
    m_list.SetRedraw(TRUE);
    RedrawAll();
}

void RecordViews::ShowCountIn(CWnd* label) {
    m_countLabel = label;
    ShowCount();
}

void RecordViews::ShowCount() {
    if (!m_countLabel || !m_countLabel->GetSafeHwnd())
        return;
    char text[64];
    std::snprintf(text, sizeof text, "показано %d из %d", m_shown.Count(), Table().RecordCount());
    if (m_countLabel->GetWindowText() != text)
        m_countLabel->SetWindowText(text);
}

void RecordViews::ForgetView() {
    m_shown.ShowAll(Table().RecordCount());
    m_filterText = "";
    m_sortColumn = -1;
    m_descending = false;
    ShowCount();
}

void RecordViews::ShowSortMark() {
    const auto header = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER));
    const int columns = Table().PropertyCount();
    for (int i = 0; i < columns && header; ++i) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        const int mark = i != m_sortColumn ? 0 : m_descending ? HDF_SORTDOWN : HDF_SORTUP;
        const int format = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | mark;
        if (format == item.fmt)
            continue;
        item.fmt = format;
        ::SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void RecordViews::ShowCurrentRecord() {
    const PropertyTable table = Table();
    m_panel.SetEditable(m_writable && m_current >= 0);
    for (int i = 0; i < table.PropertyCount() && i < m_panel.m_fieldCount; ++i)
        m_panel.ShowValue(i, m_current >= 0 ? table.records[m_current][i].GetString() : "");
}

void RecordViews::RedrawRecord(int row) {
    const int item = ItemOf(row);
    if (item >= 0) {
        m_list.RedrawItems(item, item);  // the list takes its texts from the store
        m_list.EnsureVisible(item);      // the row being typed into, wherever the list was scrolled
    }
}

const char* RecordViews::ItemText(int item, int column) const {
    const PropertyTable table = Table();
    const int row = RecordAt(item);
    return table.HoldsRecord(row) && table.InUse(column) ? table.records[row][column].GetString() : "";
}

void RecordViews::AppendProperty(int i) {
    m_panel.AddField(Table().properties[i].name);
    m_list.InsertColumn(i, Table().properties[i].name, LVCFMT_LEFT, kNewColumnWidth);
}

void RecordViews::AddedProperty(int i) {
    const FrozenPanel frozen(m_panel);
    AppendProperty(i);
    ShowCurrentRecord();
    RedrawAll();
}

void RecordViews::RenamedProperty(int i) {
    const CString& name = Table().properties[i].name;
    m_panel.ShowLabel(i, name);
    m_list.SetColumnText(i, name);
}

// Both columns are made again at their places with the store's names, each
// keeping the width it had where it was; redrawn once, when all is done.
void RecordViews::ExchangedProperties(int first) {
    // Only the two fields change in the panel: each repaints its own place.
    const PropertyTable table = Table();
    const int second = first + 1;
    m_list.SetRedraw(FALSE);
    const int firstWidth = m_list.GetColumnWidth(first);
    const int secondWidth = m_list.GetColumnWidth(second);
    m_list.DeleteColumn(second);
    m_list.DeleteColumn(first);
    m_list.InsertColumn(first, table.properties[first].name, LVCFMT_LEFT, secondWidth);
    m_list.InsertColumn(second, table.properties[second].name, LVCFMT_LEFT, firstWidth);
    m_list.SetRedraw(TRUE);
    if (m_sortColumn == first || m_sortColumn == second)
        m_sortColumn = m_sortColumn == first ? second : first;  // the order follows its column
    ShowSortMark();
    m_panel.ShowLabel(first, table.properties[first].name);
    m_panel.ShowLabel(second, table.properties[second].name);
    if (m_current >= 0) {  // only these two fields show other values
        m_panel.ShowValue(first, table.records[m_current][first]);
        m_panel.ShowValue(second, table.records[m_current][second]);
    }
    RedrawAll();
}

void RecordViews::DeletedProperty(int index) {
    const FrozenPanel frozen(m_panel);
    m_list.SetRedraw(FALSE);
    m_list.DeleteColumn(index);
    m_list.SetRedraw(TRUE);
    if (m_sortColumn >= index)  // the order stays; a deleted column's header can no longer tell it
        m_sortColumn = m_sortColumn == index ? -1 : m_sortColumn - 1;
    m_panel.ShowFields(Table().properties, Table().PropertyCount());
    ShowCurrentRecord();
    RedrawAll();
}

void RecordViews::RedrawAll() { m_list.InvalidateRect(nullptr); }

void RecordViews::ShowRecord(int row) {
    MakeCurrent(row);
    if (m_current >= 0)
        m_list.EnsureVisible(ItemOf(m_current));
}

void RecordViews::TakeColumnWidths() {
    const PropertyTable table = Table();
    for (int i = 0; table.InUse(i) && table.columnWidths; ++i)
        table.columnWidths[i] = m_list.GetColumnWidth(i);
}

void RecordViews::Follow(const Change& applied) {
    using Kind = Change::Kind;
    const PropertyTable table = Table();
    switch (applied.kind) {
    case Kind::setValue:
        if (applied.row != m_current)
            MakeCurrent(applied.row);
        else
            m_panel.ShowValue(applied.property, table.records[applied.row][applied.property]);
        RedrawRecord(applied.row);
        m_list.EnsureVisible(ItemOf(applied.row));
        break;
    case Kind::insertRecords:
        if (applied.count == 1 && applied.row == table.RecordCount() - 1)
            AddedRecord(applied.row);
        else
            InsertedRecords(applied.row, applied.count);
        break;
    case Kind::deleteRecords:
        if (applied.count == 1)
            DeletedRecord(applied.row);
        else
            DeletedRecords(applied.row, applied.count);
        break;
    case Kind::insertProperty:
        if (applied.property == table.PropertyCount() - 1) {
            AddedProperty(applied.property);
            if (applied.width != kNewColumnWidth)
                m_list.SetColumnWidth(applied.property, static_cast<uint16_t>(applied.width));
        } else {
            InsertedProperty(applied.property, applied.width);
        }
        break;
    case Kind::renameProperty:
        RenamedProperty(applied.property);
        break;
    case Kind::exchangeProperties:
        ExchangedProperties(applied.property);
        break;
    case Kind::deleteProperty:
        DeletedProperty(applied.property);
        break;
    case Kind::none:
        break;
    }
}

// A record put back comes back where it was: in a column's order where that
// order puts it (the order made again), else after the record that comes
// before it; and shown, whatever the filter. The items hold nothing of their
// own: only their number changes.
void RecordViews::InsertedRecords(int row, int count) {
    m_shown.Inserted(row, count);
    if (m_sortColumn >= 0)
        m_shown.Reorder(RecordOrder(Table(), m_sortColumn, m_descending));
    if (m_current >= row)
        m_current += count;
    ShowShownItems();
    MakeCurrent(row);
    m_list.EnsureVisible(ItemOf(row));
    ShowCount();
}

void RecordViews::DeletedRecords(int row, int count) {
    const int item = m_shown.Removed(row, count);
    if (m_current >= row + count)
        m_current -= count;
    else if (m_current >= row)
        m_current = -1;
    ShowShownItems();
    ShowCount();
    if (item < 0)
        return;  // none of them was shown
    const int shown = m_shown.Count();
    const int next = item < shown ? item : shown - 1;
    MakeCurrent(RecordAt(next));
    if (next >= 0)
        m_list.EnsureVisible(next);
}

void RecordViews::InsertedProperty(int index, int32_t width) {
    const FrozenPanel frozen(m_panel);
    const PropertyTable table = Table();
    const int taken = AsTheListReadsIt(width);
    m_list.SetRedraw(FALSE);
    m_list.InsertColumn(index, table.properties[index].name, LVCFMT_LEFT, taken >= 0 ? taken : kNewColumnWidth);
    if (taken < 0)
        m_list.SetColumnWidth(index, static_cast<uint16_t>(width));
    m_list.SetRedraw(TRUE);
    if (m_sortColumn >= index)
        ++m_sortColumn;  // the order follows its column
    ShowSortMark();
    m_panel.ShowFields(table.properties, table.PropertyCount());
    ShowCurrentRecord();
    RedrawAll();
}
