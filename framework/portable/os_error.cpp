/*
 * Translates between Windows error codes and OsFault through one constant table, and puts a fault
 * into words. Several codes may lead to one fault, while the way back takes the first row with
 * that fault, so a round trip can change the number: 39 becomes noSpace, and noSpace becomes 112.
 * Nothing is kept between calls, and a value without a row ends in a fixed fallback.
 */
#include "framework/portable/os_error.h"

namespace {

// The Windows error codes the program meets, each with its fault; the first
// code of a fault is the one that stands for it.
struct CodeFault {
    long code;
    OsFault fault;
};
// Row order matters only among rows of the same fault: with 6 above 2,
// WindowsErrorOf(OsFault::noFile) would give 6. A further code for a listed fault therefore goes
// below that fault's first row.
constexpr CodeFault kWindowsCodes[] = {
    {0, OsFault::none},
    {2, OsFault::noFile},               // ERROR_FILE_NOT_FOUND
    {6, OsFault::noFile},               // ERROR_INVALID_HANDLE: a file that never opened
    {3, OsFault::noFolder},             // ERROR_PATH_NOT_FOUND
    {267, OsFault::noFolder},           // ERROR_DIRECTORY
    {123, OsFault::badName},            // ERROR_INVALID_NAME
    {161, OsFault::badName},            // ERROR_BAD_PATHNAME
    {4, OsFault::tooManyOpen},          // ERROR_TOO_MANY_OPEN_FILES
    {5, OsFault::denied},               // ERROR_ACCESS_DENIED
    {19, OsFault::readOnlyFileSystem},  // ERROR_WRITE_PROTECT
    {336, OsFault::isFolder},           // ERROR_DIRECTORY_NOT_SUPPORTED
    {32, OsFault::sharing},             // ERROR_SHARING_VIOLATION
    {33, OsFault::locked},              // ERROR_LOCK_VIOLATION
    {112, OsFault::noSpace},            // ERROR_DISK_FULL
    {39, OsFault::noSpace},             // ERROR_HANDLE_DISK_FULL
    {223, OsFault::tooLarge},           // ERROR_FILE_TOO_LARGE
    {29, OsFault::hardware},            // ERROR_WRITE_FAULT
    {23, OsFault::hardware},            // ERROR_CRC
    {30, OsFault::hardware},            // ERROR_READ_FAULT
    {38, OsFault::endOfFile},           // ERROR_HANDLE_EOF
    {109, OsFault::pipeClosed},         // ERROR_BROKEN_PIPE
    {232, OsFault::pipeClosed},         // ERROR_NO_DATA
    {233, OsFault::pipeClosed},         // ERROR_PIPE_NOT_CONNECTED
};

}  // namespace

OsFault OsFaultOfWindowsError(long code) {
    for (const CodeFault& known : kWindowsCodes)
        if (known.code == code)
            return known.fault;
    // -1, which WindowsErrorOf gives for `other`, is in no row either, so it comes back here as
    // `other`.
    return OsFault::other;
}

long WindowsErrorOf(OsFault fault) {
    for (const CodeFault& known : kWindowsCodes)
        if (known.fault == fault)
            return known.code;
    // `other` is the one enumerator without a row; a new enumerator would end here too until it
    // gets one.
    return -1;
}

const char* DescribeOsFault(OsFault fault) {
    switch (fault) {
    case OsFault::noFile:
        return "no such file";
    case OsFault::noFolder:
        return "no such folder";
    case OsFault::badName:
        return "a name the file system cannot take";
    case OsFault::tooManyOpen:
        return "too many files open";
    case OsFault::denied:
        return "permission denied";
    case OsFault::readOnlyFileSystem:
        return "a read-only file system";
    case OsFault::isFolder:
        return "a folder, where a file was expected";
    case OsFault::sharing:
    // The two faults that IsHeldFault joins share one text, though their Windows codes stay apart
    // as 32 and 33.
    case OsFault::locked:
        return "another program holds it open";
    case OsFault::noSpace:
        return "no space left on the device";
    case OsFault::tooLarge:
        return "the file has grown past the size allowed";
    case OsFault::hardware:
        return "the device failed to read or write";
    case OsFault::endOfFile:
        return "the end of the file came too soon";
    case OsFault::pipeClosed:
        return "the reader went away";
    case OsFault::none:
    case OsFault::other:
        break;
    }
    return nullptr;
}
