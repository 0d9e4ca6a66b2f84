#pragma once
// What the data folder holds beyond the group list and the listed groups'
// files that a look at it names: what crashes left behind (a group file that
// no list names, a save's temporary file, a rename's passage file or its
// note), two files whose names differ only in letter case (one file to
// Windows), and what no file of the program can be (a FIFO, a device, a
// socket). Each is one finding of a kind; a new kind of leftover is a new
// kind here. Reads only, and opens nothing that is no plain file.
#include "framework/portable/file.h"
#include "storage/group_files.h"

#include <vector>

struct FolderFinding {
    enum class Kind {
        unlistedGroupFile,  // what a delete cut short leaves (UnlistedGroupFiles)
        saveLeftover,       // a save's temporary file, which the next start or tool write sweeps
        renamePassage,      // a rename by letter case cut short: the next start brings it to its name
        renameNote,         // fileconfig.rename: see `note`
        caseTwins,          // `name` and `other` differ only in letter case
        notAFile,           // a FIFO, a device or a socket (`fileKind`), which no command opens
    };
    Kind kind;
    CString name;
    CString other;
    FileKind fileKind = FileKind::file;
    GroupListOnDisk::RenameNote note = GroupListOnDisk::RenameNote::none;  // finished: the next start finishes it
};

// The findings of the current folder, by name. The unlisted group files only
// when `withUnlisted` (a list read whole tells which files it does not name).
std::vector<FolderFinding> FindFolderFindings(bool withUnlisted);
