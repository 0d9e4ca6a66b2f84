#pragma once
// The exceptions of the file and archive layer. Each carries what the error box
// shows: GetErrorMessage gives the text with the file name in place of %1.
#include "framework/portable/cstring.h"

class CException {
public:
    virtual ~CException() = default;
    virtual CString GetErrorMessage() const = 0;
};

constexpr char kOutOfMemoryText[] = "Out of memory.";

class CMemoryException : public CException {
public:
    CString GetErrorMessage() const override;
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause, long osError = -1, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    CString GetErrorMessage() const override;

    // The cause for a Win32 error code (numeric, so it needs no <windows.h>).
    static int OsErrorToCause(long osError);

    int m_cause;
    long m_lOsError;
    CString m_strFileName;  // full path where one is known
};

class CArchiveException : public CException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause, const CString& fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};
