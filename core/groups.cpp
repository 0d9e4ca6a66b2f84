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

bool IsPlainGroupName(const char* name) {
    const size_t length = name ? std::strlen(name) : 0;
    if (length == 0 || name[length - 1] == '.' || name[length - 1] == ' ')
        return false;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c))
            return false;
    }
    return !IsDeviceName(name) && strcasecmp(name, kGroupListFileName) != 0 &&
           !EndsWith(name, length, CFile::kSaveSuffix);
}

bool GroupFileExists(const char* name) { return IsPlainGroupName(name) && FileExists(name); }

bool RemoveGroupName(CRecordStore& store, int index) {
    if (index < 0 || index >= store.m_groupCount)
        return false;
    for (int i = index; i < store.m_groupCount - 1; ++i)
        store.m_groups[i] = store.m_groups[i + 1];
    --store.m_groupCount;
    store.m_groups[store.m_groupCount].Empty();
    return true;
}
