#include "framework/portable/append_file.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "framework/portable/os_error.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

HANDLE Handle(void* h) { return static_cast<HANDLE>(h); }

// A name as the wide calls take it: the program's names through the ANSI code
// page, as the A calls would convert them; a path from outside the program
// (file_names.h) from its UTF-8.
std::wstring Wide(const char* name) {
    const bool outside = IsOutsidePath(name);
    const UINT codePage = outside ? CP_UTF8 : CP_ACP;
    const char* text = outside ? name + 1 : name;
    const int units = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, wide.data(), units);
    wide.resize(wide.size() - 1);
    return wide;
}

// The full path, for what is reported: in the ANSI code page, '?' where it lacks a character.
CString FullPath(const char* name) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetFullPathNameW(Wide(name).c_str(), MAX_PATH * 2, path, nullptr);
    if (length == 0 || length >= MAX_PATH * 2)
        return name;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, path, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    CString full;
    char* out = full.GetBuffer(bytes);
    WideCharToMultiByte(CP_ACP, 0, path, static_cast<int>(length), out, bytes, nullptr, nullptr);
    full.ReleaseBuffer(bytes);
    return full;
}

// Another program (a virus scanner, an indexer, a backup) may hold a file for
// a moment: whatever finds the file held tries again, for half a second at most.
constexpr int kHeldAttempts = 10;
constexpr DWORD kHeldPauseMs = 50;

// A scanner's hold may show as access denied too.
bool IsHeld(DWORD error) {
    const OsFault fault = OsFaultOfWindowsError(static_cast<long>(error));
    return IsHeldFault(fault) || fault == OsFault::denied;
}

// Runs `attempt` (true when it worked) until it works, fails for another
// reason than a held file, or has been tried kHeldAttempts times. The last
// error stays the last attempt's.
template <class Attempt>
bool WhileHeld(Attempt attempt) {
    for (int tried = 1;; ++tried) {
        if (attempt())
            return true;
        const DWORD error = GetLastError();
        if (tried == kHeldAttempts || !IsHeld(error))
            return false;
        Sleep(kHeldPauseMs);
        SetLastError(error);
    }
}

HANDLE CreateExclusive(const char* name, DWORD access, DWORD disposition) {
    return CreateFileW(Wide(name).c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// An existing file, opened without sharing.
HANDLE OpenExclusive(const char* name, DWORD access) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    WhileHeld([&] {
        handle = CreateExclusive(name, access, OPEN_EXISTING);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}

// May the save replace `name`? A directory or a read-only file may not be
// replaced, and neither may a file that another handle holds open.
bool CanReplace(const char* name) {
    const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return false;
    const HANDLE probe = OpenExclusive(name, GENERIC_WRITE);
    if (probe == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(probe);
    return true;
}

// What tells the file apart (see IsSameFile), read through a handle that asks
// for no access, so that it neither waits for nor blocks another program that
// holds the file. False when the name reaches no file that opens.
bool Identity(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE handle = CreateFileW(Wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
}

bool MoveIntoPlace(const char* from, const char* to, DWORD& error) {
    if (WhileHeld([&] { return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0; }))
        return true;
    error = GetLastError();
    return false;
}

// No MOVEFILE_REPLACE_EXISTING: a file that has the new name already stays.
void Move(const char* from, const char* to, const char* reported) {
    if (WhileHeld([&] { return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0; }))
        return;
    const DWORD error = GetLastError();
    throw CFileException(CFileException::OsErrorToCause(static_cast<long>(error)), static_cast<long>(error),
                         FullPath(reported));
}

// What crashed saves left goes first: the sweep stops at the first name that
// is not there. Then the first name that can be created new is the temporary
// file; a name that something else holds (a folder, a read-only file) is passed by.
HANDLE CreateSaveTemp(const CString& target, CString& tempName) {
    RemoveSaveLeftovers(target);
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const CString temp = SaveTempName(target, attempt);
        const HANDLE handle = CreateExclusive(temp, GENERIC_WRITE, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            tempName = temp;
            return handle;
        }
        if (!FileExists(temp))
            break;  // not a name that is taken: another name would fail alike
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

void RemoveSaveLeftovers(const char* fileName) {
    // The sweep stops at the first name that is not there.
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt)
        if (!DeleteFileW(Wide(SaveTempName(fileName, attempt)).c_str()) && GetLastError() == ERROR_FILE_NOT_FOUND)
            break;
}

std::vector<CString> ListCurrentFolder() {
    std::vector<CString> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA("*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::strcmp(entry.cFileName, ".") != 0 && std::strcmp(entry.cFileName, "..") != 0)
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

bool FileExists(const char* name) { return GetFileAttributesW(Wide(name).c_str()) != INVALID_FILE_ATTRIBUTES; }

FileKind KindOfFile(const char* name) {
    const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::none;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::folder : FileKind::file;
}

CString SaveTargetOf(const char* path) {
    // A link is followed to the file it names, as the system resolves it: a
    // symbolic link (a reparse point) on Windows, and under Wine a link of
    // the file system beneath, which shows no attribute of its own but opens
    // as its target. A link to nothing is left as it is.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return path;
    wchar_t target[MAX_PATH * 2], full[MAX_PATH * 2];
    DWORD length = GetFinalPathNameByHandleW(handle, target, MAX_PATH * 2, FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    const DWORD fullLength = GetFullPathNameW(Wide(path).c_str(), MAX_PATH * 2, full, nullptr);
    if (length == 0 || length >= MAX_PATH * 2 || fullLength == 0 || fullLength >= MAX_PATH * 2)
        return path;
    const wchar_t* found = target;
    if (std::wcsncmp(found, L"\\\\?\\", 4) == 0) {
        found += 4;
        length -= 4;
    }
    if (length == fullLength && _wcsnicmp(found, full, length) == 0)
        return path;  // the file itself, under the name it was given
    std::string utf8(static_cast<size_t>(length) * 3 + 1, '\0');
    utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, found, static_cast<int>(length), utf8.data(),
                                                        static_cast<int>(utf8.size()), nullptr, nullptr)));
    return OutsidePath(utf8);
}

bool RemoveFile(const char* name, long* osError) {
    const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
    DWORD error = ERROR_SUCCESS;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        error = ERROR_ACCESS_DENIED;  // held by nobody: waiting would not help
    else if (!WhileHeld([&] { return DeleteFileW(Wide(name).c_str()) != 0; }))
        error = GetLastError();
    if (osError)
        *osError = static_cast<long>(error);
    return error == ERROR_SUCCESS;
}

bool GetFileIdentity(const char* name, FileIdentity& identity) {
    // The volume's serial number is left out: under Wine one folder can be
    // reached through two drive letters, each with a serial of its own. The
    // size and the times stand in for it where file indexes of two volumes meet.
    BY_HANDLE_FILE_INFORMATION info;
    if (!Identity(name, info))
        return false;
    const auto quad = [](DWORD high, DWORD low) { return static_cast<uint64_t>(high) << 32 | low; };
    identity = {quad(info.nFileIndexHigh, info.nFileIndexLow), quad(info.nFileSizeHigh, info.nFileSizeLow),
                quad(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime),
                quad(info.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwLowDateTime)};
    return true;
}

bool IsSameFile(const char* name, const char* other) {
    FileIdentity a, b;
    return GetFileIdentity(name, a) && GetFileIdentity(other, b) && a == b;
}

CString GetModuleFilePath() {
    char path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return length < sizeof path ? CString(path, static_cast<int>(length)) : CString();
}

void CFile::Rename(const char* oldName, const char* newName) {
    // A new letter case names the same file, and Wine takes such a move for
    // done without renaming anything: the file passes through a free name.
    if (std::strcmp(oldName, newName) != 0 && IsSameFile(oldName, newName)) {
        const CString through = RenamePassageName(newName);
        Move(oldName, through, oldName);
        try {
            Move(through, newName, oldName);
        } catch (...) {
            MoveFileExW(Wide(through).c_str(), Wide(oldName).c_str(), 0);
            throw;
        }
        return;
    }
    Move(oldName, newName, oldName);
}

bool CFile::Open(const char* fileName, unsigned openFlags) {
    Abort();
    m_strFileName = FullPath(fileName);
    m_strTarget = fileName;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (openFlags == (modeCreate | modeWrite)) {
        if (!CanReplace(fileName))
            return false;
        handle = CreateSaveTemp(m_strTarget, m_strTempName);
    } else if (openFlags == modeRead) {
        handle = OpenExclusive(fileName, GENERIC_READ);
    }
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_hFile = handle;
    return true;
}

unsigned CFile::Fetch(void* buffer, unsigned count) {
    DWORD done = 0;
    if (!ReadFile(Handle(m_hFile), buffer, count, &done, nullptr)) {
        const DWORD error = GetLastError();
        throw CFileException(CFileException::OsErrorToCause(static_cast<long>(error)), static_cast<long>(error),
                             m_strFileName);
    }
    m_fetched += done;
    return done;
}

// A read of a block or more goes straight into the caller's buffer; smaller
// ones are served from the block fetched ahead.
unsigned CFile::Read(void* buffer, unsigned count) {
    if (!m_hFile)
        ThrowNotOpen();
    auto* to = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        if (m_aheadAt == m_aheadEnd) {
            if (count - done >= kReadAhead) {
                const unsigned got = Fetch(to + done, count - done);
                if (got == 0)
                    break;
                done += got;
                continue;
            }
            if (!m_ahead)
                m_ahead = std::make_unique<char[]>(kReadAhead);
            m_aheadAt = 0;
            m_aheadEnd = Fetch(m_ahead.get(), kReadAhead);
            if (m_aheadEnd == 0)
                break;
        }
        const unsigned part = std::min(count - done, m_aheadEnd - m_aheadAt);
        std::memcpy(to + done, m_ahead.get() + m_aheadAt, part);
        m_aheadAt += part;
        done += part;
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count) {
    if (!m_hFile)
        ThrowNotOpen();
    DWORD done = 0;
    if (!WriteFile(Handle(m_hFile), buffer, count, &done, nullptr)) {
        const DWORD error = GetLastError();
        int cause = CFileException::OsErrorToCause(static_cast<long>(error));
        if (cause == CFileException::genericException)
            cause = CFileException::diskFull;  // a write that fails transfers fewer bytes than asked
        Abort();  // a save that lost bytes is never committed, even by a later Close
        throw CFileException(cause, static_cast<long>(error), m_strFileName);
    }
    if (done != count) {
        Abort();
        throw CFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
    }
}

uint64_t CFile::GetRemainingLength() {
    if (!m_hFile)
        ThrowNotOpen();
    if (m_size < 0) {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(Handle(m_hFile), &size)) {
            const DWORD error = GetLastError();
            throw CFileException(CFileException::OsErrorToCause(static_cast<long>(error)), static_cast<long>(error),
                                 m_strFileName);
        }
        m_size = size.QuadPart;
    }
    const uint64_t position = m_fetched - (m_aheadEnd - m_aheadAt);
    const auto size = static_cast<uint64_t>(m_size);
    return size > position ? size - position : 0;
}

void CFile::ForgetReadAhead() noexcept {
    m_ahead.reset();
    m_aheadAt = m_aheadEnd = 0;
    m_fetched = 0;
    m_size = -1;
}

void CFile::Close() {
    if (!m_hFile)
        return;
    ForgetReadAhead();
    const HANDLE handle = Handle(m_hFile);
    m_hFile = nullptr;
    if (m_strTempName.IsEmpty()) {
        CloseHandle(handle);
        return;
    }
    DWORD error = ERROR_SUCCESS;
    const bool flushed = FlushFileBuffers(handle) != 0;
    if (!flushed)
        error = GetLastError();
    const bool closed = CloseHandle(handle) != 0;
    if (flushed && !closed)
        error = GetLastError();
    const CString temp = m_strTempName;
    m_strTempName.Empty();
    if (flushed && closed && MoveIntoPlace(temp, m_strTarget, error))
        return;
    DeleteFileW(Wide(temp).c_str());
    int cause = CFileException::OsErrorToCause(static_cast<long>(error));
    if (cause == CFileException::none)
        cause = CFileException::genericException;
    throw CFileException(cause, static_cast<long>(error), m_strFileName);
}

void CFile::Abort() noexcept {
    ForgetReadAhead();
    if (m_hFile) {
        CloseHandle(Handle(m_hFile));
        m_hFile = nullptr;
    }
    if (!m_strTempName.IsEmpty()) {
        DeleteFileW(Wide(m_strTempName).c_str());
        m_strTempName.Empty();
    }
}

bool CAppendFile::Create(const char* name) {
    Close();
    const HANDLE handle = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_handle = handle;
    m_failed = false;
    return true;
}

bool CAppendFile::OpenAtEnd(const char* name) {
    Close();
    HANDLE handle = INVALID_HANDLE_VALUE;
    WhileHeld([&] {
        handle = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(handle, end, nullptr, FILE_END)) {
        CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    m_failed = false;
    return true;
}

bool CAppendFile::Write(const void* bytes, size_t count) {
    if (!m_handle || m_failed)
        return false;
    const auto* from = static_cast<const char*>(bytes);
    while (count > 0) {
        const DWORD part = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD done = 0;
        if (!WriteFile(Handle(m_handle), from, part, &done, nullptr) || done == 0) {
            m_failed = true;
            return false;
        }
        from += done;
        count -= done;
    }
    return true;
}

bool CAppendFile::Flush() { return m_handle && !m_failed && FlushFileBuffers(Handle(m_handle)) != 0; }

void CAppendFile::Close() noexcept {
    if (m_handle)
        CloseHandle(Handle(m_handle));
    m_handle = nullptr;
}
