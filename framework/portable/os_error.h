#pragma once
// What an operating-system error means to the program, decided here alone:
// Windows' error codes (as numbers, so that no <windows.h> is needed) and,
// natively, POSIX's errno values, each taken to one kind of fault. The file
// exceptions, the console tool's messages and the dialogs all ask here.
enum class OsFault {
    none,
    noFile,              // no such file
    noFolder,            // a folder of the path is missing (or is no folder)
    badName,             // a name the file system cannot take
    tooManyOpen,         // the process has too many files open
    denied,              // no permission (on Windows also: a read-only file)
    readOnlyFileSystem,  // the medium or file system takes no writes
    isFolder,            // a folder where a file was expected
    sharing,             // another program holds the file open
    locked,              // another program has locked a part of the file
    noSpace,             // the disk is full
    tooLarge,            // the file would grow past the size the system allows
    hardware,            // the device failed to read or write
    endOfFile,           // a read past the end
    pipeClosed,          // the reader of a pipe went away
    other,
};

// The fault a Windows error code stands for (0 is none).
OsFault OsFaultOfWindowsError(long code);

// The Windows error code that stands for a fault, which the file exceptions
// carry in both builds (-1 for `other`).
long WindowsErrorOf(OsFault fault);

// The fault an errno value stands for (native build).
OsFault OsFaultOfErrno(int error);

// Another program holds the file (a sharing or lock violation): trying again
// a moment later may succeed.
inline bool IsHeldFault(OsFault fault) { return fault == OsFault::sharing || fault == OsFault::locked; }

// The fault in words, for the console tool; null for `none` and `other`,
// which the system's own text describes.
const char* DescribeOsFault(OsFault fault);
