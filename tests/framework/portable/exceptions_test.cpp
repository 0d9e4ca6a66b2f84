/*
 * Checks two parts of the exception classes that need no real file: the text GetErrorMessage
 * builds from a cause and an optional file name, and the cause that OsErrorToCause picks for a
 * Win32 error number. Each test walks a table in a loop, so a new case is one more row.
 */
#include "framework/portable/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The texts the error box shows, with the file name (or its absence) in place of %1.
TEST(Exceptions, MessagesNameTheFile) {
    // A callable lets one table hold both exception classes: each row builds its own exception and
    // hands back just the text.
    struct Case {
        std::function<CString()> message;
        const char* expected;
    };
    // The second argument of CFileException, the system error, does not show in the text:
    // fileNotFound with 2 and invalidFile with 6 read alike.
    const Case cases[] = {
        {[] { return CArchiveException(CArchiveException::endOfFile).GetErrorMessage(); },
         "An attempt was made to access an unnamed file past its end."},
        {[] { return CArchiveException(CArchiveException::genericException).GetErrorMessage(); },
         "An unknown error occurred while accessing an unnamed file."},
        {[] { return CArchiveException(CArchiveException::endOfFile, "C:\\data\\Work").GetErrorMessage(); },
         "An attempt was made to access C:\\data\\Work past its end."},
        {[] { return CFileException(CFileException::fileNotFound, 2, "C:\\data\\Work").GetErrorMessage(); },
         "C:\\data\\Work was not found."},
        {[] { return CFileException(CFileException::invalidFile, 6, "C:\\data\\Work").GetErrorMessage(); },
         "C:\\data\\Work was not found."},
        {[] { return CFileException(CFileException::fileNotFound).GetErrorMessage(); },
         "an unnamed file was not found."},
        {[] { return CFileException(CFileException::genericException, 1117, "C:\\x").GetErrorMessage(); },
         "An unknown error occurred while accessing C:\\x."},
        {[] { return CFileException(CFileException::endOfFile).GetErrorMessage(); },
         "An attempt was made to access an unnamed file past its end."},
        {[] { return CFileException(CFileException::diskFull, 112, "C:\\x").GetErrorMessage(); },
         "There is not enough space on the disk for C:\\x."},
        // A name that itself holds %1 is shown as it is.
        {[] { return CFileException(CFileException::fileNotFound, 2, "C:\\100%1").GetErrorMessage(); },
         "C:\\100%1 was not found."},
    };
    // The returned CString is a temporary that lives until the comparison ends, so the pointer
    // from GetString stays valid for it.
    for (const Case& c : cases)
        EXPECT_STREQ(c.message().GetString(), c.expected);
}

// The Win32 errors that a failed open, read, write or save reports.
TEST(Exceptions, OsErrorsMapToCauses) {
    // Several numbers may share a cause, as 39 and 112 do; 87 has none of its own and becomes
    // genericException.
    const std::pair<long, int> cases[] = {
        {0, CFileException::none},
        {2, CFileException::fileNotFound},
        {6, CFileException::fileNotFound},  // a file that never opened has no handle
        {5, CFileException::accessDenied},
        {32, CFileException::sharingViolation},
        {39, CFileException::diskFull},
        {112, CFileException::diskFull},
        {87, CFileException::genericException},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(CFileException::OsErrorToCause(error), cause) << error;
}

}  // namespace
