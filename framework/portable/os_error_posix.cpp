/*
 * Takes errno values to the same faults as the Windows table, so that a native failure can go on
 * through WindowsErrorOf: ENOSPC becomes noSpace, then 112.
 */
#include "framework/portable/os_error.h"

#include <cerrno>

OsFault OsFaultOfErrno(int error) {
    switch (error) {
    case 0:
        return OsFault::none;
    case ENOENT:
        return OsFault::noFile;
    case ENOTDIR:
        return OsFault::noFolder;
    case ENAMETOOLONG:
    case EILSEQ:
        return OsFault::badName;
    case EMFILE:
    case ENFILE:
        return OsFault::tooManyOpen;
    case EACCES:
    case EPERM:
        return OsFault::denied;
    case EROFS:
        return OsFault::readOnlyFileSystem;
    case EISDIR:
        return OsFault::isFolder;
    // As `sharing`, both make IsHeldFault true, which marks them as worth another try.
    case EBUSY:
    case ETXTBSY:
        return OsFault::sharing;
    case ENOSPC:
    case EDQUOT:
        return OsFault::noSpace;
    case EFBIG:
        return OsFault::tooLarge;
    case EIO:
        return OsFault::hardware;
    case EPIPE:
        return OsFault::pipeClosed;
    default:
        return OsFault::other;
    }
}
