#include "framework/portable/file_lock.h"

#include "framework/portable/wide_text.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The byte that Windows programs lock (under Wine their lock is this record
// lock). Open file description locks: another descriptor of the same process
// closing the file does not drop them.
constexpr off_t kLockedByte = 0x40000000;

int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)) - 1; }
void* Handle(int descriptor) { return reinterpret_cast<void*>(static_cast<intptr_t>(descriptor) + 1); }

struct flock LockOf(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockedByte;
    lock.l_len = 1;
    return lock;
}

CString ReadNote(int fd) {
    char text[256];
    const ssize_t done = pread(fd, text, sizeof text, 0);
    return done > 0 ? CString(text, static_cast<int>(done)) : CString();
}

}  // namespace

CFileLock::Result CFileLock::Take(const char* name, const CString& note) {
    Release();
    const int fd = open(SystemFileName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed;
    struct flock lock = LockOf(F_WRLCK);
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        close(fd);
        return error == EAGAIN || error == EACCES ? heldElsewhere : failed;
    }
    if (ftruncate(fd, 0) != 0 || pwrite(fd, note.GetString(), static_cast<size_t>(note.GetLength()), 0) < 0) {
        // The hold stands all the same; the note is only a courtesy.
    }
    m_handle = Handle(fd);
    m_name = name;
    return taken;
}

void CFileLock::Release() noexcept {
    if (!m_handle)
        return;
    unlink(SystemFileName(m_name).c_str());
    close(Descriptor(m_handle));  // drops the lock
    m_handle = nullptr;
}

bool CFileLock::IsHeld(const char* name, CString* note) {
    const int fd = open(SystemFileName(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = LockOf(F_WRLCK);
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (held && note)
        *note = ReadNote(fd);
    close(fd);
    return held;
}
