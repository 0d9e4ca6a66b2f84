#pragma once
// CFileLock: an exclusive hold on a file that other programs can see, kept
// while the object lives; the file goes when the holder lets go of it. The
// system drops the hold when the process ends, however it ends, so a crash
// never leaves a hold behind (the file then stays, holding nothing). The
// holder writes a short note into the file, which whoever finds it held can read.
//
// On Windows the hold is a lock on one byte far beyond the note; under Wine
// that lock is also a POSIX record lock on the file, which native programs see.
#include "framework/portable/cstring.h"

class CFileLock {
public:
    enum Result { taken, heldElsewhere, failed };

    CFileLock() noexcept = default;
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    ~CFileLock() { Release(); }

    // Takes the hold on file `name` (created when missing) and puts `note` in it.
    Result Take(const char* name, const CString& note);
    // Lets go of the hold and deletes the file.
    void Release() noexcept;
    bool Holds() const noexcept { return m_handle != nullptr; }

    // Whether another program holds file `name`; its note goes to `note`.
    static bool IsHeld(const char* name, CString* note = nullptr);

private:
    void* m_handle = nullptr;
    CString m_name;
};
