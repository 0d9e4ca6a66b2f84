#include "core/groups.h"
#include "framework/portable/file_names.h"
#include "support/std_string.h"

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
        // The part before the first dot, less the spaces at its end, decides.
        {"COM1 .txt", false},
        {"AUX .txt", false},
        {"NUL .txt", false},
        {"CONIN$ .a", false},
        {"con   .x.y", false},
        {"Lpt3  .", false},
        {"COM1 x.txt", true},
        {" NUL.txt", true},
        {"NUL-1.txt", true},
        // COM and LPT with a superscript digit (Western code pages: B9, B2, B3)
        {"COM\xB9", false},
        {"lpt\xB2.txt", false},
        {"COM\xB3 .a", false},
        {"COM\xB4", true},
        {"fileconfig.ctrl", false},
        {"FileConfig.CTRL", false},
        {"~tv0123abcd.0", false},  // the form of a save's temporary file
        {"~TV0123ABCD.42", false},
        {"~tv0123abc.0", true},
        {"~tv0123abcd.100", true},
        {"~tv0123abcd.0x", true},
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
        {"FileConfig.Lock", GroupNameFault::workFile},
        {"fileconfig.rename", GroupNameFault::workFile},
        {"Tolvek.EXE", GroupNameFault::workFile},
        {"fileconfig.JOURNAL", GroupNameFault::workFile},
        {"fileconfig.unapplied", GroupNameFault::workFile},
        {"Fileconfig.Unapplied12", GroupNameFault::workFile},
        {"fileconfig.unapplied-2", GroupNameFault::none},
        {"fileconfig.journal2", GroupNameFault::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckGroupName(c.name), c.fault) << '"' << c.name << '"';
        EXPECT_EQ(IsPlainGroupName(c.name), c.fault == GroupNameFault::none) << '"' << c.name << '"';
    }
    EXPECT_EQ(CheckGroupName(SaveTempName("Friends", 3)), GroupNameFault::saveFile);
}

// Names too long for a file system are refused before anything touches the
// disk: 255 characters, and 255 bytes once written as UTF-8 (a Cyrillic
// letter takes two bytes there, a typographic sign three).
TEST(GroupNames, LongNamesAreRefusedByWhatAFileSystemKeeps) {
    const std::string cyrillic127(127, '\xC4'), cyrillic128(128, '\xC4');
    struct Case {
        std::string name;
        GroupNameFault fault;
    };
    const Case cases[] = {
        {std::string(255, 'a'), GroupNameFault::none},
        {std::string(256, 'a'), GroupNameFault::tooLong},
        {cyrillic127, GroupNameFault::none},  // 254 bytes as UTF-8
        {cyrillic128, GroupNameFault::tooLong},
        {std::string(85, '\x96'), GroupNameFault::none},  // "–": 255 bytes
        {std::string(86, '\x96'), GroupNameFault::tooLong},
        {std::string(253, 'a') + "\xC4", GroupNameFault::none},
        {std::string(254, 'a') + "\xC4", GroupNameFault::tooLong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckGroupName(c.name.c_str()), c.fault) << c.name.size() << " bytes";
}

// A name read from the group list is refused only where it is dangerous: the
// rest is left to the file system, as when the list was written.
TEST(GroupNames, NamesFromTheListAreRefusedOnlyWhereDangerous) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"Friends", true},
        {"\xC4\xEE\xEC ", true},  // "Дом ": the file "Дом"
        {"name.", true},
        {"a*b", true},         // no file will be found: a group without a file
        {"", false},
        {"..\\outside", false},
        {"sub/inner", false},
        {"C:name", false},
        {".", false},
        {"..", false},
        {". .", false},
        {"NUL", false},
        {"nul .txt", false},
        {"COM1.", false},
        {"fileconfig.ctrl", false},
        {"FILECONFIG.CTRL. ", false},
        {"fileconfig.lock", false},
        {"fileconfig.journal ", false},
        {"fileconfig.unapplied3", false},
        {"~tv0123abcd.0", false},
        {"~tv0123abcd.0 ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeGroupName(c.name), c.safe) << '"' << c.name << '"';
    EXPECT_FALSE(IsSafeGroupName(nullptr));
}

// No name that a save gives its temporary file can be a group's name, whatever
// the target's name and the attempt.
TEST(GroupNames, TemporaryFilesOfSavesAreNeverGroupNames) {
    for (const char* target : {"Friends", "New Group", "\xC4\xF0\xF3\xE7\xFC\xFF", "a", "fileconfig.ctrl"})
        for (unsigned attempt : {0u, 1u, 9u, 10u, kSaveAttempts - 1})
            EXPECT_FALSE(IsPlainGroupName(SaveTempName(target, attempt))) << target << ' ' << attempt;
}

TEST(GroupNames, RemovingANameMovesTheLaterOnesUpAndEmptiesTheFreedSlot) {
    auto store = std::make_unique<CRecordStore>();
    store->m_groupCount = 3;
    store->m_groups[0] = "A";
    store->m_groups[1] = "B";
    store->m_groups[2] = "C";

    EXPECT_FALSE(RemoveGroupName(store->Groups(), 3));
    EXPECT_FALSE(RemoveGroupName(store->Groups(), -1));
    EXPECT_EQ(store->m_groupCount, 3);

    EXPECT_TRUE(RemoveGroupName(store->Groups(), 1));
    EXPECT_EQ(store->m_groupCount, 2);
    EXPECT_EQ(store->m_groups[0], "A");
    EXPECT_EQ(store->m_groups[1], "C");
    EXPECT_TRUE(store->m_groups[2].IsEmpty());

    EXPECT_TRUE(RemoveGroupName(store->Groups(), 1));
    EXPECT_TRUE(RemoveGroupName(store->Groups(), 0));
    EXPECT_EQ(store->m_groupCount, 0);
    EXPECT_TRUE(store->m_groups[0].IsEmpty());
}

TEST(GroupNames, AppendingANameStopsAtFiftyGroups) {
    auto store = std::make_unique<CRecordStore>();
    for (int i = 0; i < MAX_GROUPS; ++i)
        EXPECT_TRUE(AppendGroupName(store->Groups(), CStringOf(std::string("G").append(std::to_string(i)))));
    EXPECT_FALSE(AppendGroupName(store->Groups(), "one more"));
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);
    EXPECT_EQ(store->m_groups[MAX_GROUPS - 1], "G49");
    EXPECT_TRUE(IsListed(store->Groups(), "g7"));  // letter case aside, as file names
    EXPECT_FALSE(IsListed(store->Groups(), "G7", 7));
}

TEST(GroupNames, LocateFindsAGroupWhereItWasOrOnePlaceUp) {
    auto store = std::make_unique<CRecordStore>();
    for (const char* name : {"A", "B", "B", "C"})
        AppendGroupName(store->Groups(), name);
    const GroupList groups = store->Groups();
    EXPECT_EQ(LocateGroup(groups, "B", 2), 2);  // of two equal names, the one it was
    EXPECT_EQ(LocateGroup(groups, "C", 4), 3);
    EXPECT_EQ(LocateGroup(groups, "A", 0), 0);
    EXPECT_EQ(LocateGroup(groups, "A", 2), -1);
    store->m_groupCount = 3;
    EXPECT_EQ(LocateGroup(groups, "C", 3), -1);  // beyond the count
    EXPECT_EQ(GroupToOpenInstead(0), 1);
    EXPECT_EQ(GroupToOpenInstead(3), 0);
}

TEST(GroupNames, ClearingTheOpenGroupLeavesNothingOfIt) {
    auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = 2;
    store->m_properties[1] = {"Phone", 7};
    store->m_recordCount = 3;
    store->m_records[2][1] = "555";
    store->m_records[7][29] = "beyond the counts";
    store->m_properties[5] = {"left by a load that failed", 9};
    store->m_currentGroup = 4;
    ClearOpenGroup(*store);
    EXPECT_EQ(store->m_propertyCount, 0);
    EXPECT_EQ(store->m_recordCount, 0);
    EXPECT_EQ(store->m_currentGroup, 0);
    EXPECT_TRUE(store->m_records[2][1].IsEmpty());
    EXPECT_TRUE(store->m_properties[1].name.IsEmpty());
    EXPECT_EQ(store->m_properties[1].tag, 0);
    EXPECT_TRUE(store->m_records[7][29].IsEmpty());
    EXPECT_EQ(store->m_properties[5].tag, 0);
}

}  // namespace
