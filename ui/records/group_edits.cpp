#include "ui/records/group_edits.h"

#include "storage/journal.h"
#include "ui/records/record_views.h"

#include <utility>

GroupEdits::GroupEdits(CRecordStore& store, RecordViews& views) : m_store(store), m_views(views) {}

bool GroupEdits::Make(const Change& change) {
    if (change.kind >= Change::Kind::insertProperty)
        m_views.TakeColumnWidths();  // a property's undo keeps the width its column shows
    Change undo = ApplyChange(m_store.Table(), change);
    if (!undo)
        return false;
    Journal(change);
    m_history.Did(change, std::move(undo), m_views.CurrentRecord());
    m_views.Follow(change);
    return true;
}

// Records put in and taken out again: the record current before them is again.
bool GroupEdits::Undo() {
    int before = -1;
    const Change* applied = m_history.Undo(m_store.Table(), &before);
    if (!applied)
        return false;
    Journal(*applied);
    m_views.Follow(*applied);
    if (applied->kind == Change::Kind::deleteRecords && before >= 0)
        m_views.ShowRecord(before);
    return true;
}

bool GroupEdits::Redo() {
    const Change* applied = m_history.Redo(m_store.Table());
    if (!applied)
        return false;
    Journal(*applied);
    m_views.Follow(*applied);
    return true;
}

// The panel shows the text already: only the list's item is drawn again. A
// text the record holds already (a record being shown) is no change.
void GroupEdits::FieldEdited(int property, const CString& text) {
    const PropertyTable table = m_store.Table();
    const int row = m_views.CurrentRecord();
    if (!m_views.Writable() || !table.HoldsRecord(row) || !table.InUse(property) ||
        table.records[row][property] == text)
        return;
    if (m_views.CurrentMoves() != m_typedAtMove) {  // typing in another record since, or away and back
        m_history.EndTyping();
        m_typedAtMove = m_views.CurrentMoves();
    }
    const Change change = Change::SetValue(row, property, text);
    Change undo = ApplyChange(table, change);
    if (!undo)
        return;
    Journal(change);
    m_history.Did(change, std::move(undo));
    m_views.RedrawRecord(row);
}

void GroupEdits::Journal(const Change& change) {
    if (!m_journal)
        return;
    m_journal->Append(change);
    if (m_clock && m_journal->Waiting())
        m_clock->FlushSoon();
}
