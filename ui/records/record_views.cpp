#include "ui/records/record_views.h"

#include "ui/records/record_panel.h"

int RecordViews::Build(const int32_t* widths) const {
    // Columns and a full group's items go in with redraw off: the list draws
    // once, when everything is in. A column is inserted at the width it ends
    // with (150 pixels, then the stored width, come to that width alone), as
    // each later change of a column's width costs the header a redraw. The
    // panel's pairs come first: made after the items, they filled the items a
    // little faster under Wine but raised the program's peak memory with a
    // full group from 36 to 39 MB.
    list.SetRedraw(FALSE);
    panel.ShowFields(properties, propertyCount);
    for (int i = 0; i < propertyCount; ++i)
        list.InsertColumn(i, properties[i].name, LVCFMT_LEFT,
                          widths ? static_cast<uint16_t>(widths[i]) : kNewColumnWidth);
    list.SetItemCount(recordCount);
    for (int r = 0; r < recordCount; ++r)
        list.InsertItem(r, LPSTR_TEXTCALLBACKA);
    const int shown = ShowMarkedRecord();
    list.SetRedraw(TRUE);
    list.InvalidateRect(nullptr);
    return shown;
}

void RecordViews::RebuildPanel() const {
    panel.ShowFields(properties, propertyCount);
    ShowMarkedRecord();
}

void RecordViews::AppendProperty(int i) const {
    panel.AddField(properties[i].name);
    list.InsertColumn(i, properties[i].name, LVCFMT_LEFT, kNewColumnWidth);
}

void RecordViews::AddedProperty(int i) const {
    AppendProperty(i);
    ShowMarkedRecord();
    RedrawAll();
}

void RecordViews::ShowPropertyName(int i) const {
    ShowLabel(i);
    list.SetColumnText(i, properties[i].name);
}

void RecordViews::ShowLabel(int i) const {
    if (i >= panel.m_fieldCount)
        return;
    panel.m_labels[i].SetWindowText("                        ");
    panel.m_labels[i].SetWindowText(properties[i].name);
}

void RecordViews::ExchangedProperties(int first) const {
    const int second = first + 1;
    const int firstWidth = list.GetColumnWidth(first);
    const int secondWidth = list.GetColumnWidth(second);
    list.DeleteColumn(second);
    list.DeleteColumn(first);
    list.InsertColumn(first, properties[first].name);
    list.InsertColumn(second, properties[second].name);
    list.SetColumnWidth(first, secondWidth);
    list.SetColumnWidth(second, firstWidth);
    ShowLabel(first);
    ShowLabel(second);
    ShowMarkedRecord();
    RedrawAll();
}

void RecordViews::DeletedProperty(int index) const {
    list.DeleteColumn(index);
    RebuildPanel();
    RedrawAll();
}

int RecordViews::ShowMarkedRecord() const {
    const int row = PanelRecord(list);
    const bool hasRecord = row >= 0 && row < recordCount;
    for (int i = 0; i < propertyCount && i < panel.m_fieldCount; ++i) {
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
