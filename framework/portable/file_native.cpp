// The native build carries the portable parts only (strings, archives, the codec
// over memory, the record scan); it has no file system layer. A CFile there is
// always a file that did not open, and behaves exactly like one.
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"

bool CFile::Open(const char* fileName, unsigned) {
    Abort();
    m_strFileName = fileName;
    return false;
}

unsigned CFile::Read(void*, unsigned) { ThrowNotOpen(); }

void CFile::Write(const void*, unsigned) { ThrowNotOpen(); }

uint64_t CFile::GetRemainingLength() { ThrowNotOpen(); }

void CFile::Close() {}

void CFile::Abort() noexcept {}

bool FileExists(const char*) { return false; }

bool RemoveFile(const char*) { return false; }

bool IsSameFile(const char*, const char*) { return false; }

void CFile::Rename(const char* oldName, const char*) { throw CFileException(CFileException::fileNotFound, 2, oldName); }

CString GetModuleFilePath() { return CString(); }
