#pragma once
// ui/records: what the main window and the dialogs share, below both: the
// record panel and the views that follow the store.
//
// The one place that keeps the record list, the record panel and the group
// combo box in line with the store, and the one owner of the current record:
// the row highlighted in the list, which the panel shows and writes into and
// which "Удалить запись" removes. Every change of the store goes through
// GroupEdits (group_edits.h), which tells the views here what changed; nothing
// else touches the three controls' contents.
//
// The list shows a view of the store (ShownRecords): the records the filter
// keeps, in the order the sort gives; everything done to "this row" goes
// through the current record and that one map.
//
// The list keeps no texts of its own: every item and sub-item asks for its
// text (LPSTR_TEXTCALLBACK, answered here from the store), so what it shows is
// always what the store holds. A path that changes values only redraws the
// items concerned.
#include "core/changes.h"
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "ui/records/record_panel.h"
#include "ui/records/shown_records.h"

#include <cstdint>

class RecordViews {
public:
    RecordViews(CRecordStore& store, CListCtrl& list, CEditDialog& panel, CComboBox& groupCombo);

    // The current record, or -1 when the open group has none.
    int CurrentRecord() const noexcept { return m_current; }

    // --- the view of the list: the records the filter keeps, in the order
    // the sort gives (the view's only: the store keeps the file's order)
    // A click on column `column`'s header: sorted by it, then the other way,
    // then back in the file's order. The current record stays current and in view.
    void SortBy(int column);
    // Shows only the records with a value that holds `text` (UserTextFilter;
    // every record for an empty text), in the order shown. The current record
    // stays current when it is shown, else the first shown one becomes current.
    // Records added since the last text stay shown until the text changes.
    void FilterBy(const CString& text);
    // Where "показано N из M" is kept up to date while the filter is in use (null: nowhere).
    void ShowCountIn(CWnd* label);
    // Whether list item i shows record i, every record shown.
    bool InFileOrder() const noexcept { return m_shown.InFileOrder(); }
    // How many records the list shows.
    int ShownCount() const noexcept { return m_shown.Count(); }
    // The record that list item `item` shows (-1: none), and the item that shows record `record` (-1: none).
    int RecordAt(int item) const { return m_shown.RecordAt(item); }
    int ItemOf(int record) const { return m_shown.ItemOf(record); }

    // --- the open group
    // Fills a list that has no columns and no items, and the panel: one column
    // and one pair per property, one item per record, the columns' widths
    // (`widths` as read from a group file; none: kNewColumnWidth each).
    // Record 0, if there is one, becomes current.
    void ShowGroup(const int32_t* widths);
    // The list (re-created, empty) and the panel show no group: no pairs, no current record.
    void ShowNoGroup();
    // Whether the open group takes typing and new records at all (not when its
    // file could not be read whole, or it has no file): the panel's edits are
    // read-only while it does not.
    void SetWritable(bool writable);

    // --- the group list
    // The combo box holds the group list, the open group selected (none when
    // its index names no group).
    void ShowGroups();
    // Another group of the same list was opened: the combo box selects it.
    void ShowOpenGroup();

    // --- records
    // A record added after the last: its item; it becomes current.
    void AddedRecord(int row);
    // Record `row` deleted: its item goes; the record shown in its
    // place, or the one before when it was the last, becomes current.
    void DeletedRecord(int row);
    // A search found record `row`: it becomes current, in view, the list focused.
    void FoundRecord(int row);
    // The user moved the list's highlight (a click, a key): the highlighted
    // row becomes current. A list left with nothing highlighted highlights
    // the current record again.
    void FollowList();
    // The text that list item `item` shows in column `column` ("" outside the counts).
    const char* ItemText(int item, int column) const;

    // --- properties, after a change of them in the store
    void AddedProperty(int i);
    void RenamedProperty(int i);
    void ExchangedProperties(int first);
    void DeletedProperty(int index);

    // --- following the changes (GroupEdits)
    // `applied` has just been applied to the store (a change made, undone or
    // redone): the list, the panel and the order shown follow, and the record
    // it changed becomes current (records put back: the first of them).
    void Follow(const Change& applied);
    // Record `row` becomes current, in view (the keyboard stays where it is).
    void ShowRecord(int row);
    // A value typed in the panel is in the store: record `row`'s item shows it,
    // brought into view.
    void RedrawRecord(int row);
    // The store's column widths become those the list shows (the user may
    // have dragged them), so that a property's undo keeps its width.
    void TakeColumnWidths();
    // Whether what is typed is kept (SetWritable).
    bool Writable() const noexcept { return m_writable; }
    // How often another record became current: typing after a move is a new step.
    unsigned CurrentMoves() const noexcept { return m_currentMoves; }

private:
    // Records `row` to `row` + `count` - 1 were put in (the later ones moved
    // down): their items, and the first of them current.
    void InsertedRecords(int row, int count);
    // Records `row` to `row` + `count` - 1 are gone: as DeletedRecord for each.
    void DeletedRecords(int row, int count);
    // Property `index` was put in before the last one: its column at `width`
    // (as a group file stores it), the panel's pairs anew.
    void InsertedProperty(int index, int32_t width);
    PropertyTable Table() const noexcept { return m_store.Table(); }
    // The panel drawn once, when the change is done.
    struct FrozenPanel {
        CEditDialog& panel;
        explicit FrozenPanel(CEditDialog& p) : panel(p) { panel.Freeze(true); }
        ~FrozenPanel() { panel.Freeze(false); }
        FrozenPanel(const FrozenPanel&) = delete;
        FrozenPanel& operator=(const FrozenPanel&) = delete;
    };
    // Row `row` (-1: none) is current: highlighted, focused and marked in the
    // list, and shown in the panel.
    void MakeCurrent(int row);
    // The current record's item highlighted, focused and marked in the list.
    void HighlightCurrent();
    // The panel shows the current record (empty, read-only edits without one).
    void ShowCurrentRecord();
    // A width as a group file stores it, as the list reads it: negative
    // values are the list's commands (0xFFFF: fit the column to its texts).
    static int AsTheListReadsIt(int32_t width);
    // Column `i` for property i, at a width as a group file stores it where
    // the list takes that as a width; else at kNewColumnWidth, for ShowGroup
    // to set once the records are in.
    void InsertColumnAtStoredWidth(int i, int32_t width);
    // Column `i` and pair `i` for property i, after the last ones.
    void AppendProperty(int i);
    void RedrawAll();
    // Every record again, in the file's order, with no column's header marked and no filter.
    void ForgetView();
    // The list holds as many items as records are shown, and draws them anew.
    void ShowShownItems();
    // "показано N из M" where ShowCountIn said.
    void ShowCount();
    // The sorted column's header shows the direction; the others show none.
    void ShowSortMark();

    CRecordStore& m_store;
    CListCtrl& m_list;
    CEditDialog& m_panel;
    CComboBox& m_groupCombo;
    int m_current = -1;
    unsigned m_currentMoves = 0;
    bool m_writable = true;
    ShownRecords m_shown;
    CString m_filterText;
    CWnd* m_countLabel = nullptr;
    int m_sortColumn = -1;  // -1: not sorted by a column (a new record at the end, or the file's order)
    bool m_descending = false;
};
