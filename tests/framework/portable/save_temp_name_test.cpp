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
        const std::string temp = StdString(SaveTempName(target.c_str(), 0));
        ASSERT_EQ(temp.compare(0, folder.size(), folder), 0) << temp;
        const std::string name = temp.substr(folder.size());
        EXPECT_LE(name.size(), 14u) << name;
        EXPECT_TRUE(IsSaveTempName(name.c_str())) << name;
    }
    EXPECT_EQ(SaveTempName("Work", 3), SaveTempName(".\\Work", 3).GetString() + 2);
    EXPECT_EQ(StdString(SaveTempName("sub/Work", 0)).substr(0, 4), "sub/");
}

TEST(SaveTempName, FollowsTheTargetsNameAndTheAttempt) {
    std::set<std::string> names;
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt)
        names.insert(StdString(SaveTempName("Work", attempt)));
    EXPECT_EQ(names.size(), kSaveAttempts);
    EXPECT_EQ(SaveTempName("C:\\data\\WORK", 5), CString("C:\\data\\") + SaveTempName("work", 5));
    EXPECT_NE(SaveTempName("Work", 0), SaveTempName("Word", 0));
    EXPECT_NE(SaveTempName("Work", 0), SaveTempName("Work2", 0));
}

}  // namespace
