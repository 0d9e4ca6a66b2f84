#pragma once
// The one place that brings the record list and the record panel in line with
// the store: loading a group, the property editor and the search call it.
//
// The list keeps no texts of its own: every item and sub-item asks the main
// window for its text (LPSTR_TEXTCALLBACK, answered from the store through
// LVN_GETDISPINFO), so what it shows is always what the store holds. A path
// that changes values only redraws the items concerned.
#include "core/record_store.h"
#include "framework/win32/controls.h"

#include <cstdint>

class CEditDialog;

// A column's width until the group's stored widths are applied.
constexpr int kNewColumnWidth = 150;

struct RecordViews {
    CListCtrl& list;
    CEditDialog& panel;
    const PropertyDef* properties;
    int propertyCount;
    const RecordRow* records;
    int recordCount;

    // Fills a list that has no columns and no items, and the panel: one column
    // and one pair per property, one item per record, the panel's
    // record, then the columns' widths (`widths` as read from a group file,
    // their low 16 bits; none: kNewColumnWidth each). Returns the row the
    // panel shows, as ShowMarkedRecord.
    int Build(const int32_t* widths) const;
    // The panel's pairs anew, one per property in use, and the panel's record.
    void RebuildPanel() const;
    // After property `i` was appended to the store: its column
    // (kNewColumnWidth wide) and its pair, with the panel's record shown.
    void AddedProperty(int i) const;
    // Column `i`'s header and pair `i`'s label show property i's whole name.
    void ShowPropertyName(int i) const;
    // After properties `first` and `first + 1` exchanged places in the store:
    // both columns are made again at their places with the store's names, each
    // keeping the width it had where it was; both labels and the panel's
    // record are shown again, and the list draws the store's texts.
    void ExchangedProperties(int first) const;
    // After property `index` was deleted from the store: its column goes, the
    // panel is rebuilt, and the list draws the store's texts.
    void DeletedProperty(int index) const;
    // The panel shows the record at the list's selection mark (record 0 without
    // a mark); without that record its edits are empty and read-only, so that
    // nothing typed there can be lost. Returns the row shown, or -1.
    int ShowMarkedRecord() const;
    // The list draws the store's texts of these items again.
    void RedrawRecords(int first, int last) const;
    void RedrawAll() const;

private:
    // Column `i` and pair `i` for property i, after the last ones.
    void AppendProperty(int i) const;
    // Label `i` shows property i's name (cleared first, so that no pixel of a
    // longer old name stays).
    void ShowLabel(int i) const;
};

// The text of item `row`, column `column`, as the store holds it ("" outside the counts).
const char* RecordText(const RecordRow* records, int recordCount, int propertyCount, int row, int column);
