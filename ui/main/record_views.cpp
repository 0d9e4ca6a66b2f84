/*
 * Fills the record list and the panel's fields from one group's columns and rows. The list's items
 * carry no text of their own, while the panel's edits get copies of one row, picked by
 * PanelRecord. Fields must be in place before ShowMarkedRecord runs, since it writes into existing
 * edits only.
 */
#include "ui/main/record_views.h"

#include "ui/main/record_panel.h"

int RecordViews::Build(const int32_t* widths) const {
    // Columns and a full group's items go in with redraw off: the list draws
    // once, when everything is in.
    list.SetRedraw(FALSE);
    panel.ShowFields(properties, propertyCount);
    for (int i = 0; i < propertyCount; ++i)
        list.InsertColumn(i, properties[i].name, LVCFMT_LEFT, kNewColumnWidth);
    list.SetItemCount(recordCount);
    for (int r = 0; r < recordCount; ++r)
        list.InsertItem(r, LPSTR_TEXTCALLBACKA);
    const int shown = ShowMarkedRecord();
    // Without widths the columns keep kNewColumnWidth. The cast keeps the low 16 bits, so a stored
    // -1 becomes 65535 and not the list view's autosize request.
    if (widths)
        for (int i = 0; i < propertyCount; ++i)
            list.SetColumnWidth(i, static_cast<uint16_t>(widths[i]));
    list.SetRedraw(TRUE);
    list.InvalidateRect(nullptr);
    return shown;
}

void RecordViews::RebuildPanel() const {
    panel.ShowFields(properties, propertyCount);
    ShowMarkedRecord();
}

int RecordViews::ShowMarkedRecord() const {
    const int row = PanelRecord(list);
    const bool hasRecord = row >= 0 && row < recordCount;
    for (int i = 0; i < propertyCount && i < panel.m_fieldCount; ++i) {
        // The style is compared first, so an edit already in the right state is not switched
        // again.
        if (((panel.m_edits[i].GetStyle() & ES_READONLY) != 0) != !hasRecord)
            panel.m_edits[i].SetReadOnly(!hasRecord);
        panel.m_edits[i].SetWindowText(hasRecord ? records[row][i].GetString() : "");
    }
    return hasRecord ? row : -1;
}

void RecordViews::RedrawRecords(int first, int last) const { list.RedrawItems(first, last); }

void RecordViews::RedrawAll() const { list.InvalidateRect(nullptr); }

const char* RecordText(const RecordRow* records, int recordCount, int propertyCount, int row, int column) {
    if (row < 0 || row >= recordCount || column < 0 || column >= propertyCount)
        return "";
    return records[row][column];
}
