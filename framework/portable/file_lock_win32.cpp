/*
 * Holds a file through a one-byte lock on a handle that stays open from Take to Release. Take and
 * IsHeld both open with full sharing, so a held file still opens and the conflict shows only at
 * the lock. IsHeld tests by taking the lock itself and giving it straight back.
 */
#include "framework/portable/file_lock.h"

#include <windows.h>

namespace {

// The locked byte lies far beyond any note, so that the note stays readable.
constexpr DWORD kLockedByteHigh = 0, kLockedByteLow = 0x40000000;

HANDLE Handle(void* h) { return static_cast<HANDLE>(h); }

HANDLE OpenShared(const char* name, DWORD access, DWORD disposition) {
    return CreateFileA(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// LockFile returns at once rather than waiting, and may lock past the end of the file without
// growing it.
bool Lock(HANDLE file) { return LockFile(file, kLockedByteLow, kLockedByteHigh, 1, 0) != 0; }

CString ReadNote(HANDLE file) {
    char text[256];
    DWORD done = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    if (!ReadFile(file, text, sizeof text, &done, nullptr))
        return CString();
    return CString(text, static_cast<int>(done));
}

}  // namespace

CFileLock::Result CFileLock::Take(const char* name, const CString& note) {
    // An object keeps one hold: a second Take first deletes the earlier file.
    Release();
    const HANDLE file = OpenShared(name, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE)
        return failed;
    if (!Lock(file)) {
        // Read before CloseHandle, which may change it.
        const DWORD error = GetLastError();
        CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION ? heldElsewhere : failed;
    }
    DWORD done = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    WriteFile(file, note.GetString(), static_cast<DWORD>(note.GetLength()), &done, nullptr);
    // Cuts off the rest of a longer old note: 5 bytes written over 12 leave 5.
    SetEndOfFile(file);
    m_handle = file;
    m_name = name;
    return taken;
}

void CFileLock::Release() noexcept {
    if (!m_handle)
        return;
    DeleteFileA(m_name);  // opened with delete shared: it goes once closed
    UnlockFile(Handle(m_handle), kLockedByteLow, kLockedByteHigh, 1, 0);
    CloseHandle(Handle(m_handle));
    m_handle = nullptr;
}

bool CFileLock::IsHeld(const char* name, CString* note) {
    const HANDLE file = OpenShared(name, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // A lock that fails for another reason counts as not held.
    const bool held = !Lock(file) && GetLastError() == ERROR_LOCK_VIOLATION;
    if (!held)
        UnlockFile(file, kLockedByteLow, kLockedByteHigh, 1, 0);
    else if (note)
        *note = ReadNote(file);
    CloseHandle(file);
    return held;
}
