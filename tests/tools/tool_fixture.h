#pragma once
// The folder the tool's tests run in: three groups, "Друзья" (Cyrillic,
// open), "Work" (empty) and "Gone" (listed without a file), and what the
// tests ask of it.
#include "support/cp1251.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/std_string.h"
#include "support/temp_folder.h"
#include "tools/support.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <map>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

// A group name on the command line (UTF-8), in the group list (code page
// 1251), and as the file system names its file (UTF-8 natively; a Windows
// program names it in its ANSI code page, 1251 in the tests).
inline std::string Friends() { return U8(u8"Друзья"); }
inline constexpr char kFriendsFile[] = "\xC4\xF0\xF3\xE7\xFC\xFF";
#ifdef _WIN32
inline std::string OnDisk(const char* cp1251, const std::string&) { return cp1251; }
#else
inline std::string OnDisk(const char*, const std::string& utf8) { return utf8; }
#endif

// A file marked read-only, as a user marks one, or no longer.
inline void SetReadOnly(const char* name, bool readOnly) {
#ifdef _WIN32
    ::SetFileAttributesA(name, readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
    ::chmod(name, readOnly ? 0444 : 0644);
#endif
}

// Three groups: "Друзья" (Cyrillic, open), "Work" (empty) and "Gone" (no file).
class Tool : public testing::Test {
protected:
    void SetUp() override {
        friends = FileBytes().Int32(2).Str("\xC8\xEC\xFF").Int32(11).Str("\xD2\xE5\xEB").Int32(-3)
                      .Int32(2).Str("\xC0\xED\xED\xE0").Str("+7 495").Str("Bob").Str("")
                      .Int32(140).Int32(90).String();
        list = GroupListBytes(3, 0, {kFriendsFile, "Work", "Gone"});
        TempFolder::Put("fileconfig.ctrl", list);
        TempFolder::Put(OnDisk(kFriendsFile, Friends()).c_str(), friends);
        TempFolder::Put("Work", GroupFileData{}.Bytes());
    }
    // Every file of the folder with its bytes (natively, what is no plain
    // file or folder by its kind, never opened).
    static std::map<std::string, std::string> Folder() {
        std::map<std::string, std::string> files;
        for (const std::string& name : TempFolder::Names()) {
#ifndef _WIN32
            struct stat st;
            if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
                files[name] = S_ISFIFO(st.st_mode) ? "(FIFO)" : "(no file)";
                continue;
            }
#endif
            files[name] = TempFolder::Get(name.c_str()).value_or("(folder)");
        }
        return files;
    }

    TempFolder m_folder;
    std::string friends, list;
};
