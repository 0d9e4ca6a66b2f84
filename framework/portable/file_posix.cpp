// The file layer on POSIX systems (the native build: the console tool, the
// tests and benchmarks under the sanitizers). The same contract as on Windows:
// reads of a file opened by name, and the safe save through a temporary file
// beside the target that only Close moves into place. POSIX has no sharing
// modes: what another program holds open is no obstacle here. Names are code
// page 1251 text, as everywhere in the program, and UTF-8 on the file system
// (wide_text.h): the names a Windows build under Wine gives the same files.
#include "framework/portable/append_file.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "framework/portable/os_error.h"
#include "framework/portable/wide_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The Windows error code that stands for `error` in the file exceptions, which
// know the causes by those codes.
long OsErrorOf(int error) { return WindowsErrorOf(OsFaultOfErrno(error)); }

[[noreturn]] void ThrowFor(int error, const CString& name) {
    const long code = OsErrorOf(error);
    int cause = CFileException::OsErrorToCause(code);
    if (cause == CFileException::none)
        cause = CFileException::genericException;
    throw CFileException(cause, code, name);
}

// A name as the file system takes it.
std::string Os(const char* name) { return IsOutsidePath(name) ? std::string(name + 1) : SystemFileName(name); }

int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)) - 1; }
void* Handle(int descriptor) { return reinterpret_cast<void*>(static_cast<intptr_t>(descriptor) + 1); }

// The full path, for what is reported ('?' where the code page lacks a character).
CString FullPath(const char* name) {
    if (IsOutsidePath(name))
        return FullPath(ProgramFileName(name + 1));
    if (name[0] == '/')
        return name;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return name;
    return ProgramFileName(folder) + "/" + name;
}

// May the save replace `name`? A directory may not be replaced, nor a file
// marked read-only (no write permission for anyone, as the read-only
// attribute on Windows, also for a superuser), nor one we may not write.
bool CanReplace(const char* name) {
    struct stat st;
    if (stat(Os(name).c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && access(Os(name).c_str(), W_OK) == 0;
}

// What crashed saves left goes first: the sweep stops at the first name that
// is not there. Then the first name that can be created new is the temporary file.
int CreateSaveTemp(const CString& target, CString& tempName) {
    RemoveSaveLeftovers(target);
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const CString temp = SaveTempName(target, attempt);
        const int fd = open(Os(temp).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tempName = temp;
            return fd;
        }
        if (errno != EEXIST)
            break;  // not a name that is taken: another name would fail alike
    }
    return -1;
}

// The folder's own entry is written out too, so that the move survives a crash.
void SyncFolderOf(const CString& path) {
    const CString folder(path, static_cast<int>(FolderLength(path)));
    const int fd = open(folder.IsEmpty() ? "." : Os(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

void RemoveSaveLeftovers(const char* fileName) {
    // The sweep stops at the first name that is not there.
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt)
        if (unlink(Os(SaveTempName(fileName, attempt)).c_str()) != 0 && errno == ENOENT)
            break;
}

std::vector<CString> ListCurrentFolder() {
    std::vector<CString> names;
    DIR* folder = opendir(".");
    if (!folder)
        return names;
    while (const dirent* entry = readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(ProgramFileName(entry->d_name));
    closedir(folder);
    return names;
}

bool FileExists(const char* name) {
    struct stat st;
    return stat(Os(name).c_str(), &st) == 0;
}

namespace {

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::file;
    if (S_ISDIR(mode))
        return FileKind::folder;
    if (S_ISFIFO(mode))
        return FileKind::pipe;
    if (S_ISSOCK(mode))
        return FileKind::socket;
    return FileKind::device;
}

}  // namespace

FileKind KindOfFile(const char* name) {
    struct stat st;
    return stat(Os(name).c_str(), &st) == 0 ? KindOfMode(st.st_mode) : FileKind::none;
}

CString SaveTargetOf(const char* path) {
    std::string target = Os(path);
    // A link of a link is followed to the end, but not round a loop.
    for (int hops = 0; hops < 40; ++hops) {
        char next[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), next, sizeof next - 1);
        if (length <= 0)
            break;
        next[length] = '\0';
        const size_t folder = target.find_last_of('/');
        target = next[0] == '/' || folder == std::string::npos ? std::string(next)
                                                               : target.substr(0, folder + 1) + next;
    }
    if (target == Os(path))
        return path;
    const CString program = ProgramFileName(target.c_str());
    return SystemFileName(program) == target ? program : OutsidePath(target);
}

bool RemoveFile(const char* name, long* osError) {
    const bool removed = unlink(Os(name).c_str()) == 0;
    if (osError)
        *osError = removed ? 0 : OsErrorOf(errno);
    return removed;
}

bool GetFileIdentity(const char* name, FileIdentity& identity) {
    struct stat st;
    if (stat(Os(name).c_str(), &st) != 0)
        return false;
    // The device in the place of the size: with the inode it names the file.
    identity = {static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_dev), 0, 0};
    return true;
}

bool IsSameFile(const char* name, const char* other) {
    FileIdentity a, b;
    return GetFileIdentity(name, a) && GetFileIdentity(other, b) && a == b;
}

CString GetModuleFilePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path)
        return CString();
    path[length] = '\0';
    return ProgramFileName(path);
}

void CFile::Rename(const char* oldName, const char* newName) {
    // Never over another file: a link to the new name fails when it is taken.
    if (link(Os(oldName).c_str(), Os(newName).c_str()) != 0)
        ThrowFor(errno, FullPath(oldName));
    if (unlink(Os(oldName).c_str()) != 0) {
        const int error = errno;
        unlink(Os(newName).c_str());
        ThrowFor(error, FullPath(oldName));
    }
    SyncFolderOf(newName);
}

bool CFile::Open(const char* fileName, unsigned openFlags) {
    Abort();
    m_strFileName = FullPath(fileName);
    m_strTarget = fileName;
    int fd = -1;
    if (openFlags == (modeCreate | modeWrite)) {
        if (!CanReplace(fileName))
            return false;
        fd = CreateSaveTemp(m_strTarget, m_strTempName);
    } else if (openFlags == modeRead && KindOfFile(fileName) == FileKind::file) {
        // Not blocking: what was a plain file a moment ago may be a FIFO now.
        fd = open(Os(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            close(fd);  // a folder opens for reading here, not on Windows
            fd = -1;
        }
    }
    if (fd < 0)
        return false;
    m_hFile = Handle(fd);
    return true;
}

unsigned CFile::Read(void* buffer, unsigned count) {
    if (!m_hFile)
        ThrowNotOpen();
    auto* to = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        const ssize_t got = read(Descriptor(m_hFile), to + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowFor(errno, m_strFileName);
        if (got == 0)
            break;
        done += static_cast<unsigned>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count) {
    if (!m_hFile)
        ThrowNotOpen();
    const auto* from = static_cast<const char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        const ssize_t put = write(Descriptor(m_hFile), from + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            const int error = put < 0 ? errno : ENOSPC;
            Abort();  // a save that lost bytes is never committed, even by a later Close
            const long code = OsErrorOf(error);
            const int cause = CFileException::OsErrorToCause(code);
            throw CFileException(cause == CFileException::genericException ? CFileException::diskFull : cause,
                                 code, m_strFileName);
        }
        done += static_cast<unsigned>(put);
    }
}

uint64_t CFile::GetRemainingLength() {
    if (!m_hFile)
        ThrowNotOpen();
    struct stat st;
    const off_t position = lseek(Descriptor(m_hFile), 0, SEEK_CUR);
    if (position < 0 || fstat(Descriptor(m_hFile), &st) != 0)
        ThrowFor(errno, m_strFileName);
    return st.st_size > position ? static_cast<uint64_t>(st.st_size - position) : 0;
}

void CFile::Close() {
    if (!m_hFile)
        return;
    const int fd = Descriptor(m_hFile);
    m_hFile = nullptr;
    if (m_strTempName.IsEmpty()) {
        close(fd);
        return;
    }
    int error = 0;
    if (fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    const CString temp = m_strTempName;
    m_strTempName.Empty();
    if (error == 0 && rename(Os(temp).c_str(), Os(m_strTarget).c_str()) == 0) {
        SyncFolderOf(m_strTarget);
        return;
    }
    if (error == 0)
        error = errno;
    unlink(Os(temp).c_str());
    ThrowFor(error, m_strFileName);
}

void CFile::Abort() noexcept {
    if (m_hFile) {
        close(Descriptor(m_hFile));
        m_hFile = nullptr;
    }
    if (!m_strTempName.IsEmpty()) {
        unlink(Os(m_strTempName).c_str());
        m_strTempName.Empty();
    }
}

bool CAppendFile::Create(const char* name) {
    Close();
    const int fd = open(Os(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    m_handle = Handle(fd);
    m_failed = false;
    return true;
}

bool CAppendFile::OpenAtEnd(const char* name) {
    Close();
    const int fd = open(Os(name).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        return false;
    }
    if (fd < 0)
        return false;
    m_handle = Handle(fd);
    m_failed = false;
    return true;
}

bool CAppendFile::Write(const void* bytes, size_t count) {
    if (!m_handle || m_failed)
        return false;
    const auto* from = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t put = write(Descriptor(m_handle), from, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            m_failed = true;
            return false;
        }
        from += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

bool CAppendFile::Flush() { return m_handle && !m_failed && fsync(Descriptor(m_handle)) == 0; }

void CAppendFile::Close() noexcept {
    if (m_handle)
        close(Descriptor(m_handle));
    m_handle = nullptr;
}
