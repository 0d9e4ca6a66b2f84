#pragma once
// The tool's work on the data folder (the current directory): reading the
// group list and group files through storage, saying in words where and why
// one is damaged, and writing a group (a new one, its file and list entry, or
// a listed one's file) under the folder's hold. What cannot be done is
// thrown: ToolError, or the file layer's exception as it comes.
#include "core/groups.h"
#include "core/unread_group_list.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"
#include "storage/group_list_file.h"

#include <cstdint>
#include <string>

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

// Group `name`'s file read whole into the store, or the reason why not (ToolError).
void ReadWholeGroup(const CString& name, CRecordStore& store, GroupFileView& view);

// The state as one line's tail: "ok", "no file", "damaged at byte 37: ..."
std::string DescribeState(const FileState& state);

// What a file that no file of the program can be is: "a FIFO (a named pipe)".
std::string DescribeKind(FileKind kind);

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
// name is no group name, is listed with a file or taken by a file (letter
// case aside), the list is full or damaged, or another program holds the
// folder; the tool holds it while it writes, and a failed write takes back
// what this call wrote.
void AddGroup(const CString& name, CRecordStore& store, GroupFileView& view);

// Lists the group file `name`, which no list names (what a crash during a
// delete leaves), again at the end of the group list, the file as it is.
// Refused as AddGroup refuses, and when there is no such group file.
void ListGroupFileAgain(const CString& name);
