#pragma once
// One program per data folder: whoever works on a folder (the program, the
// console tool while it writes) holds the folder's lock file for as long as it
// does, and leaves a note there saying who it is. The system drops the hold
// with the process, so a crash never blocks the next start.
#include "core/groups.h"  // kFolderLockFileName, in the data folder beside the group list
#include "framework/portable/file_lock.h"

// Who holds a folder, as its note says.
struct FolderHolder {
    CString program;                // "tolvek", "tolvek-data"
    unsigned long processId = 0;    // 0 when the note could not be read
};

// Takes the current folder's hold for `program`, process `processId`.
CFileLock::Result TakeFolderHold(CFileLock& hold, const char* program, unsigned long processId);

// Whether another program holds the current folder, and who.
bool IsFolderHeld(FolderHolder* holder = nullptr);
