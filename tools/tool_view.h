#pragma once
// The codec's view for the tool: column widths from the store, and a progress
// line on a terminal for a group of a few thousand records (none when quiet).
#include "storage/group_file.h"
#include "tools/command.h"

#include <string>

class ToolView : public GroupFileView {
public:
    ToolView(CommandContext& context, const CRecordStore& store, std::string label);
    void SetProgress(int position) override;
    int ColumnWidth(int column) override { return m_store.m_columnWidths[column]; }
    void EndProgress() noexcept override;

private:
    ToolOutput& m_output;
    const CRecordStore& m_store;
    std::string m_label;
    std::string m_clear;  // made beforehand: the end of a run makes nothing that could fail
    bool m_shows;
    int m_shown = -1;
};
