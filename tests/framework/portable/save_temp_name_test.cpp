// The name of a save's temporary file: beside the target, short whatever the
// target's name, the same for every spelling of one target, and another one
// for each attempt.
#include "framework/portable/file.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SaveTempName, IsAShortNameInTheTargetsFolder) {
    const std::string folder = "C:\\data\\";
    for (size_t length : {1u, 12u, 244u, 255u}) {
        const std::string target = folder + Letters(length);
        const std::string temp = StdString(CFile::SaveTempName(target.c_str(), 0));
        ASSERT_EQ(temp.compare(0, folder.size(), folder), 0) << temp;
        const std::string name = temp.substr(folder.size());
        EXPECT_LE(name.size(), 14u) << name;
        EXPECT_TRUE(CFile::IsSaveTempName(name.c_str())) << name;
    }
    EXPECT_EQ(CFile::SaveTempName("Work", 3), CFile::SaveTempName(".\\Work", 3).GetString() + 2);
    EXPECT_EQ(StdString(CFile::SaveTempName("sub/Work", 0)).substr(0, 4), "sub/");
}

TEST(SaveTempName, FollowsTheTargetsNameAndTheAttempt) {
    std::set<std::string> names;
    for (unsigned attempt = 0; attempt < CFile::kSaveAttempts; ++attempt)
        names.insert(StdString(CFile::SaveTempName("Work", attempt)));
    EXPECT_EQ(names.size(), CFile::kSaveAttempts);
    EXPECT_EQ(CFile::SaveTempName("C:\\data\\WORK", 5), CString("C:\\data\\") + CFile::SaveTempName("work", 5));
    EXPECT_NE(CFile::SaveTempName("Work", 0), CFile::SaveTempName("Word", 0));
    EXPECT_NE(CFile::SaveTempName("Work", 0), CFile::SaveTempName("Work2", 0));
}

}  // namespace
