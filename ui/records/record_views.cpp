#include "ui/records/record_views.h"

RecordViews::RecordViews(CRecordStore& store, CListCtrl& list, CEditDialog& panel, CComboBox& groupCombo)
    : m_store(store), m_list(list), m_panel(panel), m_groupCombo(groupCombo) {}

void RecordViews::ShowGroup(const int32_t* widths) {
    // Columns and a full group's items go in with redraw off: the list draws
    // once, when everything is in. The panel's pairs come first: made after
    // the items, they raised the program's peak memory with a full group.
    const PropertyTable table = Table();
    const FrozenPanel frozen(m_panel);
    m_list.SetRedraw(FALSE);
    m_panel.ShowFields(table.properties, table.PropertyCount());
    for (int i = 0; i < table.PropertyCount(); ++i)
        InsertColumnAtStoredWidth(i, widths ? widths[i] : kNewColumnWidth);
    m_list.SetItemCount(table.RecordCount());
    for (int r = 0; r < table.RecordCount(); ++r)
        m_list.InsertItem(r, LPSTR_TEXTCALLBACKA);
    MakeCurrent(table.RecordCount() > 0 ? 0 : -1);
    m_list.SetRedraw(TRUE);
    RedrawAll();
}

// A stored width reaches the list as a column inserted at kNewColumnWidth
// whose width is then set to the stored value's low 16 bits, which the list
// reads as a signed number: 0xFFFF fits the column to its texts, and what the
// list refuses leaves the column as inserted. A width the list takes as it is
// (0 to 0x7FFF) comes out the same when the column is inserted at it, which
// spares the header a second redraw per column.
void RecordViews::InsertColumnAtStoredWidth(int i, int32_t width) {
    const int asTheListReadsIt = static_cast<int16_t>(static_cast<uint16_t>(width));
    const CString& name = Table().properties[i].name;
    if (asTheListReadsIt >= 0) {
        m_list.InsertColumn(i, name, LVCFMT_LEFT, asTheListReadsIt);
        return;
    }
    m_list.InsertColumn(i, name, LVCFMT_LEFT, kNewColumnWidth);
    m_list.SetColumnWidth(i, static_cast<uint16_t>(width));
}

void RecordViews::ShowNoGroup() {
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

void RecordViews::AddedRecord(int row) {
    m_list.InsertItem(row, LPSTR_TEXTCALLBACKA);
    MakeCurrent(row);
    m_list.EnsureVisible(row);
}

void RecordViews::DeletedRecord(int row) {
    m_current = -1;
    m_list.DeleteItem(row);
    const int count = Table().RecordCount();
    const int next = row < count ? row : count - 1;
    MakeCurrent(next);
    if (next >= 0)
        m_list.EnsureVisible(next);
}

void RecordViews::FoundRecord(int row) {
    m_list.SetFocus();
    MakeCurrent(row);
    m_list.EnsureVisible(row);
}

void RecordViews::FollowList() {
    const int highlighted = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (highlighted >= 0 && highlighted != m_current)
        MakeCurrent(highlighted);
    else if (highlighted < 0 && m_current >= 0)
        MakeCurrent(m_current);  // a click beside the rows: the current record stays highlighted
}

void RecordViews::MakeCurrent(int row) {
    const FrozenPanel frozen(m_panel);
    m_current = Table().HoldsRecord(row) ? row : -1;
    if (m_current >= 0) {
        m_list.SetItemState(m_current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetSelectionMark(m_current);
    }
    ShowCurrentRecord();
}

void RecordViews::ShowCurrentRecord() {
    const PropertyTable table = Table();
    m_panel.SetEditable(m_writable && m_current >= 0);
    for (int i = 0; i < table.PropertyCount() && i < m_panel.m_fieldCount; ++i)
        m_panel.ShowValue(i, m_current >= 0 ? table.records[m_current][i].GetString() : "");
}

void RecordViews::FieldEdited(int property, const CString& text) {
    const PropertyTable table = Table();
    // A text the record holds already (a record being shown) needs no redraw.
    if (!m_writable || !table.HoldsRecord(m_current) || !table.InUse(property) ||
        table.records[m_current][property] == text)
        return;
    table.records[m_current][property] = text;
    m_list.RedrawItems(m_current, m_current);  // the list takes its texts from the store
}

const char* RecordViews::ItemText(int row, int column) const {
    const PropertyTable table = Table();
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
    m_panel.ShowFields(Table().properties, Table().PropertyCount());
    ShowCurrentRecord();
    RedrawAll();
}

void RecordViews::RedrawAll() { m_list.InvalidateRect(nullptr); }
