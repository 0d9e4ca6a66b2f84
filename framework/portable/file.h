#pragma once
// CFile: a file opened by name, without sharing. Opening never throws: a file
// that failed to open has no handle, and its first read or write raises
// CFileException ("%1 was not found." with the full path).
//
// A file opened for reading is read ahead in blocks of kReadAhead bytes: Read
// and GetRemainingLength are answered from the block, so that an archive's
// 4096-byte refills and its checks of a length against the file's end cost
// no call into the system each (under Wine each is a round trip to its server).
// Nothing of it shows to the reader: the same bytes in the same order, the
// same errors.
//
// Opening with modeCreate | modeWrite starts a safe save: the bytes go to a
// temporary file beside the target (file_names.h), and only Close moves it
// over the target. A save that fails, or is destroyed without Close, deletes
// the temporary file and leaves the target byte for byte as it was.
#include "framework/portable/cstring.h"
#include "framework/portable/file_names.h"

#include <cstdint>
#include <memory>
#include <vector>

// Whether the file system reports attributes for `name` (a folder counts).
bool FileExists(const char* name);

// What `name` is, links followed: nothing, a plain file, a folder, or what
// no file of the program can be (a FIFO, a device, a socket), which nothing
// opens for reading: a read of it could wait for ever or never end.
enum class FileKind { none, file, folder, pipe, device, socket };
FileKind KindOfFile(const char* name);

// Where a save of `path` writes: a symbolic link followed to its target
// (also one that does not exist yet), so that the save replaces the target
// and the link stays; any other path as it is.
CString SaveTargetOf(const char* path);
// Deletes the file `name`; false when it could not be deleted, with the
// system's error code (the Windows one, also natively) in `osError`.
bool RemoveFile(const char* name, long* osError = nullptr);
// What tells a file apart from every other: two names of one file (a short
// alias, other letter case, another hard link) give equal identities.
struct FileIdentity {
    uint64_t index = 0, size = 0, written = 0, created = 0;
    bool operator==(const FileIdentity&) const = default;
};
// False when `name` reaches no file that opens to tell (a missing file, for one).
bool GetFileIdentity(const char* name, FileIdentity& identity);

// Whether two names reach one and the same file, whatever form each takes.
// False when either reaches no file that opens to tell.
bool IsSameFile(const char* name, const char* other);

// The full path of the running program's own file.
CString GetModuleFilePath();

// Deletes what crashed saves of file `fileName` left behind (SaveTempName),
// as its next save does first.
void RemoveSaveLeftovers(const char* fileName);

// The names of what the current folder holds (files and folders, "." and
// ".." left out), in the order the file system gives them.
std::vector<CString> ListCurrentFolder();

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
    };

    CFile() noexcept = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // modeRead or modeCreate | modeWrite. Returns whether the file is open; a
    // name that is no plain file (KindOfFile) never opens for reading.
    virtual bool Open(const char* fileName, unsigned openFlags);
    // Bytes read, fewer than count only at the end of the file.
    virtual unsigned Read(void* buffer, unsigned count);
    virtual void Write(const void* buffer, unsigned count);
    // Bytes from the current position to the end of the file.
    virtual uint64_t GetRemainingLength();
    // Ends the read, or commits the save; throws CFileException when a save fails.
    virtual void Close();
    // Ends without committing and without throwing.
    virtual void Abort() noexcept;

    const CString& GetFilePath() const noexcept { return m_strFileName; }

    static constexpr unsigned kReadAhead = 64 * 1024;

    // Gives file `oldName` the name `newName`, never over another file (a new
    // letter case of the same name is a rename); throws CFileException (with
    // the old name's full path) when it fails, leaving the file where it was.
    static void Rename(const char* oldName, const char* newName);

protected:
    [[noreturn]] void ThrowNotOpen() const;

    void* m_hFile = nullptr;  // the OS handle; null when not open
    CString m_strFileName;    // full path of the file named at Open, for what is reported
    CString m_strTarget;      // the name as Open was given it, which every call on the file takes (a full
                              // path in the program's code page cannot name every folder the current one lies in)
    CString m_strTempName;    // a save in progress: the file that Close moves into place

private:
    // Reading: the bytes fetched ahead, those of them not yet read, how many
    // the file has given so far, and its size (asked once; -1 until then).
    // The file is open without sharing: nobody else changes its size.
    std::unique_ptr<char[]> m_ahead;
    unsigned m_aheadAt = 0, m_aheadEnd = 0;
    uint64_t m_fetched = 0;
    int64_t m_size = -1;

    unsigned Fetch(void* buffer, unsigned count);  // one read from the system; throws its error
    void ForgetReadAhead() noexcept;
};
