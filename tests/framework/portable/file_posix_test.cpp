// The native file layer names files as a Windows build under Wine names them:
// a name of the program (code page 1251) is UTF-8 on the file system.
#ifndef _WIN32
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "framework/portable/file_lock.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kName[] = "\xC4\xF0\xF3\xE7\xFC\xFF \x98";  // "Druzya" in Cyrillic, a space and the byte 0x98
const char kOnDisk[] = "\xD0\x94\xD1\x80\xD1\x83\xD0\xB7\xD1\x8C\xD1\x8F \xC2\x98";
const char kRenamed[] = "\xB9 1";  // the numero sign
const char kRenamedOnDisk[] = "\xE2\x84\x96 1";

TEST(NativeFileNames, CodePage1251NamesAreUtf8OnDisk) {
    TempFolder folder;
    {
        CFile file;
        ASSERT_TRUE(file.Open(kName, CFile::modeCreate | CFile::modeWrite));
        file.Write("abc", 3);
        file.Close();
    }
    EXPECT_EQ(TempFolder::Names(), std::vector<std::string>{kOnDisk});
    EXPECT_TRUE(FileExists(kName));
    TempFolder::Put(kOnDisk, "xyz");
    CFile read;
    ASSERT_TRUE(read.Open(kName, CFile::modeRead));
    char bytes[3] = {};
    EXPECT_EQ(read.Read(bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "xyz");
    EXPECT_EQ(read.GetFilePath(), CString((folder.Path() + "/" + kName).c_str()));
    read.Close();

    CFile::Rename(kName, kRenamed);
    EXPECT_EQ(TempFolder::Names(), std::vector<std::string>{kRenamedOnDisk});
    EXPECT_TRUE(IsSameFile(kRenamed, kRenamed));
    CFileLock lock;
    EXPECT_EQ(lock.Take(kName, "note"), CFileLock::taken);
    EXPECT_TRUE(RemoveFile(kRenamed));
    EXPECT_EQ(TempFolder::Names(), std::vector<std::string>{kOnDisk});
}

}  // namespace
#endif
