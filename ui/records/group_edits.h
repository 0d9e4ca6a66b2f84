#pragma once
// The one way the main window, the record panel and the property editor change
// the open group: every change (core/changes.h) is applied here, its undo kept
// in the group's undo history, the change written to the group's journal
// before the program handles its next message, and the views brought in line.
// Undo and redo go the same way.
#include "core/changes.h"
#include "core/record_store.h"
#include "core/undo_history.h"
#include "ui/records/record_panel.h"

class GroupJournal;
class RecordViews;

// What the journal needs of the window: a flush of what was journalled, within
// a second of the change (a timer).
class JournalClock {
public:
    virtual void FlushSoon() = 0;

protected:
    ~JournalClock() = default;
};

class GroupEdits : public FieldSink {
public:
    GroupEdits(CRecordStore& store, RecordViews& views);

    // Where the changes are journalled (null: nowhere), and who flushes it.
    void JournalTo(GroupJournal* journal, JournalClock* clock) noexcept {
        m_journal = journal;
        m_clock = clock;
    }

    // Applies `change` to the open group: false, changing nothing, when it
    // does not apply (a capacity reached, an index of nothing in use).
    bool Make(const Change& change);
    // Undoes the last step, or does again the last one undone; false when there is none.
    bool Undo();
    bool Redo();
    bool CanUndo() const noexcept { return m_history.CanUndo(); }
    bool CanRedo() const noexcept { return m_history.CanRedo(); }
    // The open group was switched or closed: its history ends.
    void ForgetHistory() noexcept { m_history.Clear(); }

    // A value typed in the panel: stored into the current record.
    void FieldEdited(int property, const CString& text) override;

private:
    void Journal(const Change& change);

    CRecordStore& m_store;
    RecordViews& m_views;
    UndoHistory m_history;
    GroupJournal* m_journal = nullptr;
    JournalClock* m_clock = nullptr;
    unsigned m_typedAtMove = 0;  // the views' count of current-record moves at the last value typed
};
