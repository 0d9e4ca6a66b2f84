/*
 * Takes the folder's lock with a one-line note, program name, space, process id, and splits that
 * same note again to tell who holds it.
 */
#include "storage/folder_hold.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CFileLock::Result TakeFolderHold(CFileLock& hold, const char* program, unsigned long processId) {
    char note[128];
    std::snprintf(note, sizeof note, "%s %lu\n", program, processId);
    return hold.Take(kFolderLockFileName, note);
}

bool IsFolderHeld(FolderHolder* holder) {
    CString note;
    if (!CFileLock::IsHeld(kFolderLockFileName, &note))
        return false;
    if (holder) {
        const char* text = note.GetString();
        // The first space ends the name, so a program name must contain none: "tolvek 4120\n"
        // gives "tolvek" and 4120, strtoul stopping at the newline.
        const char* space = std::strchr(text, ' ');
        holder->program = space ? CString(text, static_cast<int>(space - text)) : CString();
        holder->processId = space ? std::strtoul(space + 1, nullptr, 10) : 0;
    }
    return true;
}
