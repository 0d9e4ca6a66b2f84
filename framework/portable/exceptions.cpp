/*
 * Turns the causes that file and archive exceptions carry into the text of the error box, and
 * Win32 error codes into file causes. A message starts as a pattern and gets its file name only
 * when it is asked for. An error code passes through OsFault first, so the switch here deals in
 * kinds of fault, not in system numbers.
 */
#include "framework/portable/exceptions.h"

#include "framework/portable/os_error.h"

namespace {

// An empty name still gives a whole sentence: "Access to %1 was denied." becomes "Access to an
// unnamed file was denied."
CString WithFileName(const char* pattern, const CString& fileName) {
    CString text(pattern);
    text.Replace("%1", fileName.IsEmpty() ? "an unnamed file" : fileName.GetString());
    return text;
}

const char kGenericText[] = "An unknown error occurred while accessing %1.";
const char kEndOfFileText[] = "An attempt was made to access %1 past its end.";

}  // namespace

CString CMemoryException::GetErrorMessage() const { return kOutOfMemoryText; }

CString CFileException::GetErrorMessage() const {
    // Stays in force for causes without a case below, such as badSeek, and for numbers outside the
    // enum, since m_cause is a plain int.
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

// Several faults share one cause, so the way back to the error code is lost; m_lOsError is there
// to keep it.
int CFileException::OsErrorToCause(long osError) {
    switch (OsFaultOfWindowsError(osError)) {
    case OsFault::none:
        return none;
    case OsFault::noFile:
        return fileNotFound;
    case OsFault::noFolder:
    case OsFault::badName:
        return badPath;
    case OsFault::tooManyOpen:
        return tooManyOpenFiles;
    case OsFault::denied:
    case OsFault::readOnlyFileSystem:
    case OsFault::isFolder:
        return accessDenied;
    case OsFault::sharing:
        return sharingViolation;
    case OsFault::locked:
        return lockViolation;
    case OsFault::endOfFile:
        return endOfFile;
    case OsFault::noSpace:
    case OsFault::tooLarge:
        return diskFull;
    case OsFault::hardware:
        return hardIO;
    case OsFault::pipeClosed:
    case OsFault::other:
        break;
    }
    return genericException;
}

CString CArchiveException::GetErrorMessage() const {
    // This endOfFile is the archive's own, 3; in CFileException 3 is badPath and endOfFile is 14,
    // so causes must not pass between the classes unconverted.
    return WithFileName(m_cause == endOfFile ? kEndOfFileText : kGenericText, m_strFileName);
}
