#include "framework/portable/file_names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kTempPrefix[] = "~tv";     // a save's: then 8 hex digits, a dot and the attempt
constexpr char kPassagePrefix[] = "~tr";  // a rename's: the same form

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `prefix`, 8 hex digits of a hash of the file's name, a dot and `attempt`,
// in the file's folder.
CString TempNameOf(const char* prefix, const char* fileName, unsigned attempt) {
    const size_t folder = FolderLength(fileName);
    // FNV-1a over the file's name, letter case folded as the file system folds
    // it for ASCII, so that every spelling of one target finds its leftovers.
    uint32_t hash = 2166136261u;
    for (const char* p = fileName + folder + (folder == 0 && IsOutsidePath(fileName)); *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        hash = (hash ^ (c >= 'A' && c <= 'Z' ? c | 0x20 : c)) * 16777619u;
    }
    char tail[32];
    std::snprintf(tail, sizeof tail, "%s%08x.%u", prefix, static_cast<unsigned>(hash), attempt % kSaveAttempts);
    return CString(fileName, static_cast<int>(folder)) + tail;
}

bool HasPrefix(const char* name, const char* prefix) {
    for (; *prefix; ++name, ++prefix)
        if ((*name | 0x20) != *prefix)
            return false;
    return true;
}

}  // namespace

namespace {
constexpr char kOutsideMark = '\x01';
}

CString OutsidePath(const std::string& utf8) {
    return CString(&kOutsideMark, 1) + CString(utf8.data(), static_cast<int>(utf8.size()));
}

bool IsOutsidePath(const char* name) { return name && name[0] == kOutsideMark; }

size_t FolderLength(const char* path) {
    size_t end = 0;
    for (size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            end = i + 1;
    return end;
}

CString SaveTempName(const char* fileName, unsigned attempt) { return TempNameOf(kTempPrefix, fileName, attempt); }

CString RenamePassageName(const char* fileName) { return TempNameOf(kPassagePrefix, fileName, 0); }

bool IsSaveTempName(const char* name) {
    const size_t prefix = sizeof kTempPrefix - 1;
    if (!name || std::strlen(name) < prefix + 10 || !(HasPrefix(name, kTempPrefix) || HasPrefix(name, kPassagePrefix)))
        return false;
    const char* p = name + prefix;
    for (int i = 0; i < 8; ++i, ++p)
        if (!IsHexDigit(*p))
            return false;
    if (*p++ != '.' || !IsDigit(*p))
        return false;
    return p[1] == '\0' || (IsDigit(p[1]) && p[2] == '\0');
}

bool IsSaveLeftoverName(const char* name) { return IsSaveTempName(name) && HasPrefix(name, kTempPrefix); }
