#pragma once
// The tool's work on the data folder (the current directory): reading the
// group list and group files through the program's codecs, saying in words
// where and why one is damaged, and adding a new group, file and list entry,
// under the folder's hold.
#include "core/groups.h"
#include "core/unread_group_list.h"
#include "storage/group_file.h"
#include "storage/group_list_file.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// Exit statuses.
constexpr int kStatusDone = 0;
constexpr int kStatusUserError = 1;
constexpr int kStatusDamaged = 2;

// What the tool cannot do, in one line (UTF-8), and its exit status.
class ToolError : public std::runtime_error {
public:
    ToolError(int status, const std::string& what) : std::runtime_error(what), m_status(status) {}
    int Status() const noexcept { return m_status; }

private:
    int m_status;
};

// Code page 1251 text as UTF-8, for what the tool prints; and a name quoted.
std::string Shown(const CString& text);
std::string Quoted(const CString& name);

// Why a name is no group name, in words.
std::string DescribeNameFault(GroupNameFault fault);

struct FileState {
    enum Kind { ok, noFile, badName, damaged, unreadable };
    Kind kind = noFile;
    std::string cause;   // badName, damaged, unreadable: why, in words
    uint64_t offset = 0; // damaged: where the damage begins
    uint64_t size = 0;   // the file's size in bytes
};

// Reads group `name`'s file into the store, as the main window loads it.
FileState ReadGroupFile(const CString& name, CRecordStore& store, GroupFileView& view, GroupFileReach& reach);

// Reads the group list file; noFile when there is none. A damaged list keeps
// the names read whole.
FileState ReadListFile(GroupListNames& list);

// The state as one line's tail: "ok", "no file", "damaged at byte 37: ..."
std::string DescribeState(const FileState& state);

// Refuses (ToolError) because another program holds the folder, naming it.
[[noreturn]] void ThrowHeld();

// Writes the open group of `store` over listed group `name`'s file by the safe
// save, holding the folder meanwhile. Refused (ToolError, nothing written)
// while another program holds the folder, and when the group is no longer
// listed or has no file once the folder is held.
void SaveOverGroup(const CString& name, CRecordStore& store, GroupFileView& view);

// Makes the new group `name` from the open group of `store` (its widths in
// m_columnWidths) through storage, in the order both programs add a group:
// its entry at the end of the group list, then its file, each by the safe
// save. A group that the list names without a file (what a crash during an
// add leaves) gets its file. Refused (ToolError, nothing written) when the
// name is no group name, is listed with a file or taken by a file, the list
// is full or damaged, or another program holds the folder; the tool holds it
// while it writes, and a failed write takes back what this call wrote.
void AddGroup(const CString& name, CRecordStore& store, GroupFileView& view);

// Lists the group file `name`, which no list names (what a crash during a
// delete leaves), again at the end of the group list, the file as it is.
// Refused as AddGroup refuses, and when there is no such group file.
void ListGroupFileAgain(const CString& name);
