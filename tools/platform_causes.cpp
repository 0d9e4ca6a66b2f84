/*
 * Cuts a path at its last slash of either kind: "a/b" gives "a", "/b" gives "/" and "b" gives ".".
 */
#include "tools/platform_causes.h"

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
