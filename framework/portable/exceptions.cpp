/*
 * Turns failure causes into English sentences for the user. A Windows error number is first
 * reduced to a cause by OsErrorToCause; GetErrorMessage later picks a pattern for that cause, and
 * WithFileName puts the file's name in place of %1. File and archive errors share the generic and
 * end-of-file patterns, so both word those cases alike.
 */
#include "framework/portable/exceptions.h"

namespace {

CString WithFileName(const char* pattern, const CString& fileName) {
    CString text(pattern);
    // Replace goes on after each hit in the pattern and does not search what it put in, so a file
    // name that itself holds %1 is kept as it is.
    text.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
    return text;
}

const char kGenericText[] = "An unknown error occurred while accessing %1.";
const char kEndOfFileText[] = "An attempt was made to access %1 past its end.";

}  // namespace

CString CMemoryException::GetErrorMessage() const { return kOutOfMemoryText; }

CString CFileException::GetErrorMessage() const {
    // Stays in force for none, genericException and whatever cause the switch does not list.
    const char* pattern = kGenericText;
    switch (m_cause) {
    case fileNotFound:
    case invalidFile:  // a file that never opened has no handle: reported as not found
        pattern = "%1 was not found.";
        break;
    case badPath:
        pattern = "%1 contains an invalid path.";
        break;
    case tooManyOpenFiles:
        pattern = "%1 could not be opened because there are too many open files.";
        break;
    case accessDenied:
        pattern = "Access to %1 was denied.";
        break;
    case sharingViolation:
    case lockViolation:
        pattern = "%1 is in use by another program.";
        break;
    case hardIO:
        pattern = "A hardware error occurred while accessing %1.";
        break;
    case diskFull:
        pattern = "There is not enough space on the disk for %1.";
        break;
    case endOfFile:
        pattern = kEndOfFileText;
        break;
    default:
        break;
    }
    return WithFileName(pattern, m_strFileName);
}

// Several numbers may share one cause: 39 and 112 both give diskFull, which for a.dat reads "There
// is not enough space on the disk for a.dat." A number not listed becomes genericException.
int CFileException::OsErrorToCause(long osError) {
    switch (osError) {
    case 0:
        return none;
    case 2:    // ERROR_FILE_NOT_FOUND
    case 6:    // ERROR_INVALID_HANDLE
        return fileNotFound;
    case 3:    // ERROR_PATH_NOT_FOUND
    case 123:  // ERROR_INVALID_NAME
    case 161:  // ERROR_BAD_PATHNAME
        return badPath;
    case 4:  // ERROR_TOO_MANY_OPEN_FILES
        return tooManyOpenFiles;
    case 5:   // ERROR_ACCESS_DENIED
    case 19:  // ERROR_WRITE_PROTECT
        return accessDenied;
    case 32:  // ERROR_SHARING_VIOLATION
        return sharingViolation;
    case 33:  // ERROR_LOCK_VIOLATION
        return lockViolation;
    case 38:   // ERROR_HANDLE_EOF
        return endOfFile;
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
        return diskFull;
    case 23:  // ERROR_CRC
    case 30:  // ERROR_READ_FAULT
    case 29:  // ERROR_WRITE_FAULT
        return hardIO;
    default:
        return genericException;
    }
}

CString CArchiveException::GetErrorMessage() const {
    return WithFileName(m_cause == endOfFile ? kEndOfFileText : kGenericText, m_strFileName);
}
