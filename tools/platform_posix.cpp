/*
 * Answers the tool's questions to the system with POSIX calls on paths and file descriptors.
 * Standard streams and streams opened by name share one write loop, WriteAll, and failures reach
 * the caller as words made from errno by Described. FolderVisit moves the whole process, so a
 * relative path given to any function here is resolved in the visited folder while the visit
 * lasts.
 */
#include "tools/platform.h"

#include "framework/portable/file_names.h"
#include "framework/portable/wide_text.h"
#include "framework/portable/os_error.h"
#include "tools/platform_causes.h"
#include "formats/text_encoding.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An errno value in words.
std::string Described(int error) {
    const char* words = DescribeOsFault(OsFaultOfErrno(error));
    return words ? words : std::strerror(error);
}

// Writes all the bytes, or says why not.
StreamWrite WriteAll(int fd, std::string_view bytes) {
    // A write may take only part of the bytes: if 4 of 10 go out, the next call starts at byte 4
    // and asks for 6.
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
        if (written < 0 && errno == EINTR)
            continue;
        // EPIPE gets here only because main ignores SIGPIPE; by default the signal would end the
        // process inside write.
        if (written < 0 && errno == EPIPE)
            return {StreamWrite::closed, ""};
        // A write of 0 bytes sets no errno, so EIO stands for it; going on instead could loop
        // forever.
        if (written <= 0)
            return {StreamWrite::failed, Described(written < 0 ? errno : EIO)};
        at += static_cast<size_t>(written);
    }
    return {};
}

bool IsFolderPath(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

CString FilePathOf(const std::string& path) {
    std::string full = path;
    char folder[PATH_MAX];
    if (!path.empty() && path[0] != '/' && getcwd(folder, sizeof folder))
        full = std::string(folder) + "/" + path;
    std::string bytes;
    if (ToCp1251(full, bytes).kind != TextFault::none)
        return OutsidePath(full);  // a character beyond the code page: the path as the file system has it
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

FolderVisit::~FolderVisit() {
    if (m_entered && chdir(m_saved.c_str()) != 0)
        std::perror(m_saved.c_str());
}

bool FolderVisit::Enter(const std::string& folder) {
    char saved[PATH_MAX];
    // The old folder is read before chdir leaves it. A second Enter is refused, as it would
    // overwrite the folder that the destructor goes back to.
    if (m_entered || !getcwd(saved, sizeof saved) || chdir(folder.c_str()) != 0)
        return false;
    m_saved = saved;
    m_entered = true;
    return true;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

bool IsTerminal(Stream stream) { return isatty(stream == Stream::out ? STDOUT_FILENO : STDERR_FILENO) == 1; }

StreamWrite WriteStream(Stream stream, std::string_view bytes, bool) {
    return WriteAll(stream == Stream::out ? STDOUT_FILENO : STDERR_FILENO, bytes);
}

bool ReadInput(const std::string& path, std::string& bytes, std::string& cause, size_t limit) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The error comes by value, since the calls made here may change errno. A missing file whose
    // folder is missing too is reported as the folder's fault: "x/a.csv" without a folder "x"
    // gives ENOTDIR.
    const auto fail = [&](int error) {
        if (error == ENOENT && !IsFolderPath(FolderOfPath(path)))
            error = ENOTDIR;
        cause = Described(error);
        if (fd >= 0 && !standardInput)
            close(fd);
        return false;
    };
    if (fd < 0)
        return fail(errno);
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        return fail(EISDIR);
    bytes.clear();
    constexpr size_t kRead = 64 * 1024;
    for (;;) {
        const size_t at = bytes.size();
        // Tested before each read, so input of exactly `limit` bytes passes, and at most one block
        // beyond it is held before the refusal.
        if (at > limit)
            return fail(EFBIG);
        bytes.resize(at + kRead);
        const ssize_t got = read(fd, bytes.data() + at, kRead);
        if (got < 0 && errno == EINTR) {
            // Takes back the room made for this read; otherwise a block of zero bytes would stay
            // in the middle of the data.
            bytes.resize(at);
            continue;
        }
        if (got < 0)
            return fail(errno);
        bytes.resize(at + static_cast<size_t>(got));
        if (got == 0)
            break;
    }
    if (!standardInput)
        close(fd);
    return true;
}

bool IsFolderAt(const std::string& path) { return IsFolderPath(path); }

std::string WhyNotWritable(const std::string& path) {
    const std::string folder = FolderOfPath(path);
    if (access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        return Described(errno);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return "";
    // The mode is asked apart from access, which lets root write even a file of mode 0444.
    if ((st.st_mode & 0222) == 0)
        return kReadOnlyFileText;
    if (access(path.c_str(), W_OK) != 0)
        return Described(errno);
    return "";
}

namespace {

// Inode numbers repeat across file systems, so the device must match too.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutTarget OutTargetOf(const std::string& path) {
    struct stat st, out, err;
    if (stat(path.c_str(), &st) != 0)
        return OutTarget::file;  // a new file, or a link to where one is to be made
    // Asked before the file type: a regular file that the output is sent to must count as the
    // stream, not as a file to replace. When both streams go to one place, standard output wins.
    if (fstat(STDOUT_FILENO, &out) == 0 && SameFile(st, out))
        return OutTarget::standardOutput;
    if (fstat(STDERR_FILENO, &err) == 0 && SameFile(st, err))
        return OutTarget::standardError;
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? OutTarget::file : OutTarget::stream;
}

OutputStream::~OutputStream() {
    if (m_handle >= 0)
        close(static_cast<int>(m_handle));
}

bool OutputStream::Open(const std::string& path, std::string& cause) {
    // Without O_CREAT a missing path fails instead of becoming a new file; O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        cause = Described(errno == ENXIO ? EACCES : errno);  // a socket, or a FIFO nobody reads
        return false;
    }
    m_handle = fd;
    return true;
}

StreamWrite OutputStream::Write(std::string_view bytes) { return WriteAll(static_cast<int>(m_handle), bytes); }
