#include "core/groups.h"

#include "framework/file.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

bool IsDeviceName(const char* name) {
    // The device names count with any extension: "nul.txt" is the device too.
    const size_t stem = std::strcspn(name, ".");
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (stem == std::strlen(device) && strncasecmp(name, device, stem) == 0)
            return true;
    if (stem == 4 && (strncasecmp(name, "COM", 3) == 0 || strncasecmp(name, "LPT", 3) == 0))
        return name[3] >= '0' && name[3] <= '9';
    return false;
}

bool EndsWith(const char* text, size_t length, const char* tail) {
    const size_t tailLength = std::strlen(tail);
    return length >= tailLength && strncasecmp(text + length - tailLength, tail, tailLength) == 0;
}

}  // namespace

GroupNameFault CheckGroupName(const char* name) {
    const size_t length = name ? std::strlen(name) : 0;
    if (length == 0)
        return GroupNameFault::empty;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c))
            return GroupNameFault::reservedCharacter;
    }
    if (std::strspn(name, ".") == length)
        return GroupNameFault::onlyDots;
    if (name[length - 1] == '.' || name[length - 1] == ' ')
        return GroupNameFault::trailingDotOrSpace;
    if (IsDeviceName(name))
        return GroupNameFault::deviceName;
    if (strcasecmp(name, kGroupListFileName) == 0)
        return GroupNameFault::groupListFile;
    if (EndsWith(name, length, CFile::kSaveSuffix))
        return GroupNameFault::saveFile;
    return GroupNameFault::none;
}

bool IsPlainGroupName(const char* name) { return CheckGroupName(name) == GroupNameFault::none; }

bool GroupFileExists(const char* name) { return IsPlainGroupName(name) && FileExists(name); }

bool RemoveGroupName(CRecordStore& store, int index) {
    return RemoveGroupName(store.m_groups, store.m_groupCount, index);
}

bool RemoveGroupName(CString* groups, int32_t& count, int index) {
    if (index < 0 || index >= count)
        return false;
    for (int i = index; i < count - 1; ++i)
        groups[i] = groups[i + 1];
    --count;
    groups[count].Empty();
    return true;
}
