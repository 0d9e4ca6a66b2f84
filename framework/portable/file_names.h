#pragma once
// File names as text, without asking the file system anything: where a path's
// folder part ends, and the names that a save's temporary files take.
#include "framework/portable/cstring.h"

#include <cstddef>
#include <string>

// A path from outside the program (a console tool's argument), which may hold
// any character the file system allows: its UTF-8 behind a mark that no name
// of the program's code page begins with (a control character, which no group
// name holds). The file layer takes it as the file system names it; group
// names stay code page 1251.
CString OutsidePath(const std::string& utf8);
bool IsOutsidePath(const char* name);

// Where the folder part of `path` ends: the length up to and including its
// last \, / or : (0 for a bare name).
size_t FolderLength(const char* path);

// The temporary file of a save lies beside the target under a short name of
// its own: a hash of the target's name and the attempt, tried in order until
// one can be created new. Its length never depends on the target's.
constexpr unsigned kSaveAttempts = 100;
CString SaveTempName(const char* fileName, unsigned attempt);
// A rename that only changes the letter case passes through a free name of
// its own form (never swept away as a save's leftover: it may be the only
// copy of a file until the rename is brought to its end).
CString RenamePassageName(const char* fileName);
// Whether a bare file name has the form of a save's temporary file or of a
// rename's passage.
bool IsSaveTempName(const char* name);
// Whether it has the form of a save's temporary file alone, which a crash
// leaves behind and which nothing else needs.
bool IsSaveLeftoverName(const char* name);
