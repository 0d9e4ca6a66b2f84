#include "core/groups.h"

#include "framework/portable/file_names.h"
#include "framework/portable/wide_text.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <strings.h>

namespace {

// COM and LPT take the digits 0-9 and the superscripts one, two and three. The
// ANSI code pages that have those superscripts keep them at B9, B2 and B3; in
// Windows-1251 these bytes are "№", "І" and "і", refused after COM or LPT all the same.
bool IsDeviceDigit(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || b == 0xB9 || b == 0xB2 || b == 0xB3;
}

// Windows takes a name for a device when the part before its first dot, less
// the spaces at its end, is a device's name: "nul.txt" and "COM1 .txt" are devices.
bool IsDeviceName(const char* name) {
    size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ')
        --stem;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (stem == std::strlen(device) && strncasecmp(name, device, stem) == 0)
            return true;
    return stem == 4 && (strncasecmp(name, "COM", 3) == 0 || strncasecmp(name, "LPT", 3) == 0) &&
           IsDeviceDigit(name[3]);
}

constexpr size_t kLongestName = 255;

// `name` less the dots and spaces at its end, which Windows drops.
std::string Resolved(const char* name) {
    std::string resolved = name;
    while (!resolved.empty() && (resolved.back() == '.' || resolved.back() == ' '))
        resolved.pop_back();
    return resolved;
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
    if (const int own = FolderOwnFileOf(name); own >= 0)
        return own == 0 ? GroupNameFault::groupListFile : GroupNameFault::workFile;
    if (IsSaveTempName(name))
        return GroupNameFault::saveFile;
    if (length > kLongestName || Utf8LengthOfCp1251(name) > kLongestName)
        return GroupNameFault::tooLong;
    return GroupNameFault::none;
}

bool IsPlainGroupName(const char* name) { return CheckGroupName(name) == GroupNameFault::none; }

bool IsSafeGroupName(const char* name) {
    if (!name || std::strpbrk(name, "\\/:"))
        return false;
    const std::string resolved = Resolved(name);
    return !resolved.empty() && std::strspn(resolved.c_str(), ".") != resolved.size() && !IsDeviceName(name) &&
           FolderOwnFileOf(resolved.c_str()) < 0 && !IsSaveTempName(resolved.c_str());
}

int FolderOwnFileOf(const char* name) {
    for (int i = 0; i < static_cast<int>(std::size(kFolderOwnFileNames)); ++i)
        if (SameTextIgnoringCase(name, kFolderOwnFileNames[i]))
            return i;
    const size_t kept = std::strlen(kUnappliedJournalFileName);
    if (std::strlen(name) > kept && strncasecmp(name, kUnappliedJournalFileName, kept) == 0 &&
        std::strspn(name + kept, "0123456789") == std::strlen(name + kept))
        return FolderOwnFileOf(kUnappliedJournalFileName);
    return -1;
}

bool IsListed(const GroupList& groups, const char* name, int except) {
    for (int i = 0; i < groups.Count() && i < MAX_GROUPS; ++i)
        if (i != except && SameTextIgnoringCase(groups[i], name))
            return true;
    return false;
}

int FindGroup(const GroupList& groups, const char* name) {
    for (int i = 0; groups.Holds(i); ++i)
        if (groups[i] == name)
            return i;
    return -1;
}

bool AppendGroupName(const GroupList& groups, const CString& name) {
    const int count = groups.Count();
    if (count < 0 || count >= MAX_GROUPS)
        return false;
    groups[count] = name;
    *groups.count = count + 1;
    return true;
}

bool InsertGroupName(const GroupList& groups, int index, const CString& name) {
    const int count = groups.Count();
    if (count < 0 || count >= MAX_GROUPS || index < 0 || index > count)
        return false;
    for (int i = count; i > index; --i)
        groups[i] = groups[i - 1];
    groups[index] = name;
    *groups.count = count + 1;
    return true;
}

bool RemoveGroupName(const GroupList& groups, int index) {
    if (!groups.Holds(index))
        return false;
    const int count = groups.Count();
    for (int i = index; i < count - 1; ++i)
        groups[i] = groups[i + 1];
    *groups.count = count - 1;
    groups[count - 1].Empty();
    return true;
}

int LocateGroup(const GroupList& groups, const CString& name, int formerIndex) {
    for (int index : {formerIndex, formerIndex - 1})
        if (groups.Holds(index) && groups[index] == name)
            return index;
    return -1;
}

// Every slot, also beyond the counts: a load that failed part-way leaves
// what it read there, and a new group must take over nothing of it.
void ClearOpenGroup(CRecordStore& store) {
    for (RecordRow& row : store.m_records)
        for (CString& value : row)
            value.Empty();
    for (PropertyDef& property : store.m_properties)
        property = PropertyDef{};
    store.m_recordCount = 0;
    store.m_propertyCount = 0;
    store.m_currentGroup = 0;
}
