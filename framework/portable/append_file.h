#pragma once
// CAppendFile: a file that grows at its end only, each write handed to the
// system at once (a crash of the program loses none of it), and made durable
// on disk by Flush (a power cut loses nothing flushed). Opened for writing
// without sharing it with another writer; readers may look at it meanwhile.
#include <cstddef>

class CAppendFile {
public:
    CAppendFile() noexcept = default;
    CAppendFile(const CAppendFile&) = delete;
    CAppendFile& operator=(const CAppendFile&) = delete;
    ~CAppendFile() { Close(); }

    // Creates `name` new: false when something has the name already (never
    // written over), or it cannot be made.
    bool Create(const char* name);
    // Opens the existing file `name` to write after its end.
    bool OpenAtEnd(const char* name);
    // Writes all `count` bytes at the end; false when not all of them went
    // (a full disk), and every later write fails too.
    bool Write(const void* bytes, size_t count);
    // Makes everything written durable; false when the system could not.
    bool Flush();
    void Close() noexcept;
    bool IsOpen() const noexcept { return m_handle != nullptr; }

private:
    void* m_handle = nullptr;
    bool m_failed = false;
};
