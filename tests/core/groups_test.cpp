#include "core/groups.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GroupNames, OnlyPlainFileNamesInTheDataFolderAreGroupNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"Friends", true},
        {"\xC4\xF0\xF3\xE7\xFC\xFF", true},  // a cp1251 Cyrillic name
        {"New Group", true},
        {"a.b", true},
        {"com10", true},       // only COM0-9 are devices
        {"console", true},     // a device name must be the whole stem
        {"fileconfig.ctrl2", true},
        {"", false},
        {"..\\outside", false},
        {"sub/inner", false},
        {"C:name", false},
        {"\\\\server\\share", false},
        {"name.", false},      // Windows drops a trailing dot: another file
        {"name ", false},
        {"..", false},
        {"a*b", false},
        {"a?b", false},
        {"a\"b", false},
        {"a<b", false},
        {"a|b", false},
        {"tab\there", false},
        {"NUL", false},
        {"nul.txt", false},    // a device with any extension is the device
        {"Com1", false},
        {"lpt9.dat", false},
        {"CON", false},
        {"conout$", false},
        {"fileconfig.ctrl", false},
        {"FileConfig.CTRL", false},
        {"Friends~tolvek-save", false},  // a save's temporary file
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainGroupName(c.name), c.plain) << '"' << c.name << '"';
    EXPECT_FALSE(IsPlainGroupName(nullptr));
}

// The rule a name breaks is what the user is told when a rename is refused.
TEST(GroupNames, CheckSaysWhichRuleANameBreaks) {
    struct Case {
        const char* name;
        GroupNameFault fault;
    };
    const Case cases[] = {
        {"Friends", GroupNameFault::none},
        {"\xC4\xF0\xF3\xE7\xFC\xFF", GroupNameFault::none},
        {" leading space", GroupNameFault::none},
        {"", GroupNameFault::empty},
        {"a\\b", GroupNameFault::reservedCharacter},
        {"a/b", GroupNameFault::reservedCharacter},
        {"C:x", GroupNameFault::reservedCharacter},
        {"a|b.", GroupNameFault::reservedCharacter},  // the first rule broken is told
        {"line\nbreak", GroupNameFault::reservedCharacter},
        {"\x7F is allowed but \x1F is not", GroupNameFault::reservedCharacter},
        {".", GroupNameFault::onlyDots},
        {"..", GroupNameFault::onlyDots},
        {"...", GroupNameFault::onlyDots},
        {"name.", GroupNameFault::trailingDotOrSpace},
        {"name ", GroupNameFault::trailingDotOrSpace},
        {"PRN", GroupNameFault::deviceName},
        {"aux.dat", GroupNameFault::deviceName},
        {"LPT1", GroupNameFault::deviceName},
        {"fileconfig.ctrl", GroupNameFault::groupListFile},
        {"x~tolvek-save", GroupNameFault::saveFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckGroupName(c.name), c.fault) << '"' << c.name << '"';
        EXPECT_EQ(IsPlainGroupName(c.name), c.fault == GroupNameFault::none) << '"' << c.name << '"';
    }
}

TEST(GroupNames, RemovingANameMovesTheLaterOnesUpAndEmptiesTheFreedSlot) {
    auto store = std::make_unique<CRecordStore>();
    store->m_groupCount = 3;
    store->m_groups[0] = "A";
    store->m_groups[1] = "B";
    store->m_groups[2] = "C";

    EXPECT_FALSE(RemoveGroupName(*store, 3));
    EXPECT_FALSE(RemoveGroupName(*store, -1));
    EXPECT_EQ(store->m_groupCount, 3);

    EXPECT_TRUE(RemoveGroupName(*store, 1));
    EXPECT_EQ(store->m_groupCount, 2);
    EXPECT_EQ(store->m_groups[0], "A");
    EXPECT_EQ(store->m_groups[1], "C");
    EXPECT_TRUE(store->m_groups[2].IsEmpty());

    EXPECT_TRUE(RemoveGroupName(*store, 1));
    EXPECT_TRUE(RemoveGroupName(*store, 0));
    EXPECT_EQ(store->m_groupCount, 0);
    EXPECT_TRUE(store->m_groups[0].IsEmpty());
}

}  // namespace
