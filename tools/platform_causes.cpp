#include "tools/platform_causes.h"

#include <cstring>

std::string DescribeIoCause(IoCause cause, int error) {
    switch (cause) {
    case IoCause::noSpace:
        return "no space left on the device";
    case IoCause::tooLarge:
        return "the file has grown past the size allowed";
    case IoCause::readOnly:
        return "a read-only file system";
    case IoCause::readOnlyFile:
        return "a read-only file";
    case IoCause::denied:
        return "permission denied";
    case IoCause::folder:
        return "a folder, where a file was expected";
    case IoCause::noFile:
        return "no such file";
    case IoCause::noFolder:
        return "no such folder";
    case IoCause::other:
        break;
    }
    return std::strerror(error);
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
