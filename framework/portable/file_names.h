#pragma once
// File names as text, without asking the file system anything: where a path's
// folder part ends, and the names that a save's temporary files take.
#include "framework/portable/cstring.h"

#include <cstddef>

// Where the folder part of `path` ends: the length up to and including its
// last \, / or : (0 for a bare name).
size_t FolderLength(const char* path);

// The temporary file of a save lies beside the target under a short name of
// its own: a hash of the target's name and the attempt, tried in order until
// one can be created new. Its length never depends on the target's.
constexpr unsigned kSaveAttempts = 100;
CString SaveTempName(const char* fileName, unsigned attempt);
// Whether a bare file name has the form of such a temporary file.
bool IsSaveTempName(const char* name);
