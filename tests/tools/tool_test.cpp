// tolvek-data's commands on a real folder, run in the test's own process:
// what each prints, its exit status, and the bytes of the folder after it.
#include "storage/folder_hold.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/temp_folder.h"
#include "tools/support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A group name on the command line (UTF-8), in the group list (code page
// 1251), and as the file system names its file (UTF-8 natively; a Windows
// program names it in its ANSI code page, 1251 in the tests).
std::string Friends() { return U8(u8"Друзья"); }
const char kFriendsFile[] = "\xC4\xF0\xF3\xE7\xFC\xFF";
#ifdef _WIN32
std::string OnDisk(const char* cp1251, const std::string&) { return cp1251; }
#else
std::string OnDisk(const char*, const std::string& utf8) { return utf8; }
#endif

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
    // Every file of the folder with its bytes.
    static std::map<std::string, std::string> Folder() {
        std::map<std::string, std::string> files;
        for (const std::string& name : TempFolder::Names())
            files[name] = TempFolder::Get(name.c_str()).value_or("(folder)");
        return files;
    }

    TempFolder m_folder;
    std::string friends, list;
};

TEST_F(Tool, ListShowsEachGroupsStateInOrder) {
    TempFolder::Put("Work", FileBytes().Int32(1).Str("P").Int32(0).Int32(3).Str("a").Str("b").String());
    const RunResult run = RunTool({"list"});
    EXPECT_EQ(run.status, 2) << "it reports damage";
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: ok, 3 groups (* the open one)\n"
                          u8"* Друзья: ok, 2 records, 49 bytes\n"
                          u8"    2 properties: Имя, Тел\n"
                          u8"  Work: damaged at byte 18: the file ends inside record 3 of 3, property 1 (\"P\")\n"
                          u8"  Gone: no file\n"));
}

TEST_F(Tool, CheckReportsEveryDamageAndOnlyReads) {
    EXPECT_EQ(RunTool({"check"}).status, 2);  // "Gone" has no file
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {kFriendsFile, "Work"}));
    RunResult run = RunTool({"check", m_folder.Path()});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: ok\nДрузья: ok\nWork: ok\nall sound: 3 files read\n"));

    TempFolder::Put("Work", FileBytes().Int32(31).String());
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(2).Int32(0).Str(kFriendsFile).Raw({0x04, 'W', 'o'}).String());
    const auto before = Folder();
    run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: damaged at byte 15: the file ends inside the name of group 2 of 2\n"
                          u8"Друзья: ok\n"
                          u8"1 fault in 2 files read\n"));
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Work", "a:b"}));
    run = RunTool({"check"});
    EXPECT_EQ(run.out, "fileconfig.ctrl: ok\nWork: damaged at byte 0: the property count is 31, outside 0 to 30\n"
                       "a:b: no file: a group name cannot hold \\ / : * ? \" < > | or control characters\n"
                       "2 faults in 2 files read\n");
    TempFolder::Put("Work", GroupFileData{}.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Work", "Extra"}));  // a name beyond the count
    EXPECT_EQ(RunTool({"check"}).out, "fileconfig.ctrl: damaged at byte 13: 6 bytes after the names that its count "
                                      "gives\nWork: ok\n1 fault in 2 files read\n");
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(-1).Int32(0).String());
    const auto changed = Folder();
    EXPECT_EQ(RunTool({"check"}).out, "fileconfig.ctrl: damaged at byte 0: the group count is -1\n1 fault in 1 file read\n");
    EXPECT_EQ(Folder(), changed);
}

TEST_F(Tool, ExportWritesTheGroupOrSaysWhyNot) {
    RunResult run = RunTool({"export", Friends(), "--delimiter", ";"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, U8(u8"Имя;Тел\r\nАнна;+7 495\r\nBob;\r\n"));
    run = RunTool({"export", Friends(), "--encoding", "cp1251", "--out", "out.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempFolder::Get("out.csv"), "\xC8\xEC\xFF,\xD2\xE5\xEB\r\n\xC0\xED\xED\xE0,+7 495\r\nBob,\r\n");

    struct Case {
        Names arguments;
        int status;
        std::string error;
    };
    TempFolder::Put("Cut", friends.substr(0, 30));
    const Case cases[] = {
        {{"export", "Gone"}, 1, "tolvek-data: \"Gone\": no such group file\n"},
        {{"export", "Cut"}, 2, "tolvek-data: \"Cut\": damaged at byte 29: the file ends inside record 1 of 2, property 2 "
                               "(\"" + U8(u8"Тел") + "\") (salvage reads what is readable)\n"},
        {{"export", "Work", "--out", "fileconfig.ctrl"}, 1,
         "tolvek-data: fileconfig.ctrl: a data file of the folder; the export goes elsewhere\n"},
        {{"export", "Work", "--format", "json", "--encoding", "cp1251"}, 1,
         "tolvek-data: JSON is always UTF-8: --encoding cp1251 is for CSV and HTML\n"},
        {{"export", "Work", "--format", "xml"}, 1, ""},
        {{"export", U8(u8"\xE4\xB8\xAD")}, 1, ""},
        {{"export", "Work", "--folder", "no such folder"}, 1, "tolvek-data: no such folder: no data folder that can be entered\n"},
    };
    for (const Case& c : cases) {
        const auto before = Folder();
        run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1];
        if (!c.error.empty()) {
            EXPECT_EQ(run.err, c.error);
        }
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(Folder(), before);
    }
}

TEST_F(Tool, ImportAddsTheGroupAndKeepsTheListsNames) {
    TempFolder::Put("in.csv", U8(u8"Город,Улица\r\nМосква,\"Тверская, 1\"\r\n"));
    const RunResult run = RunTool({"import", "in.csv", "--group", U8(u8"Адреса")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, U8(u8"imported \"Адреса\": 2 properties, 1 record\n"));
    EXPECT_EQ(TempFolder::Get(OnDisk("\xC0\xE4\xF0\xE5\xF1\xE0", U8(u8"Адреса")).c_str()),
              FileBytes().Int32(2).Str("\xc3\xee\xf0\xee\xe4").Int32(0).Str("\xd3\xeb\xe8\xf6\xe0").Int32(0)
                  .Int32(1).Str("\xcc\xee\xf1\xea\xe2\xe0").Str("\xd2\xe2\xe5\xf0\xf1\xea\xe0\xff, 1")
                  .Int32(150).Int32(150).String());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"),
              GroupListBytes(4, 0, {kFriendsFile, "Work", "Gone", "\xC0\xE4\xF0\xE5\xF1\xE0"}));
    EXPECT_FALSE(IsFolderHeld());  // the tool held the folder only while it wrote
}

TEST_F(Tool, ImportIsRefusedAndChangesNothing) {
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    TempFolder::Put("bad.csv", "a,b\r\n1,\"2\r\n");
    TempFolder::Put("Loose", "not listed, but a file");
    struct Case {
        Names arguments;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"import", "in.csv", "--group", "work"}, 1, "tolvek-data: \"work\": the group list has that name already\n"},
        {{"import", "in.csv", "--group", "Loose"}, 1, "tolvek-data: \"Loose\": a file of that name is in the folder already\n"},
        {{"import", "in.csv", "--group", "COM1"}, 1, "tolvek-data: \"COM1\": that is the name of a device\n"},
        {{"import", "in.csv", "--group", "fileconfig.ctrl"}, 1, ""},
        {{"import", "bad.csv", "--group", "New"}, 2, "tolvek-data: bad.csv:2:3: a quoted field that is never closed; "
                                                      "taken as UTF-8 (valid UTF-8), delimiter \",\" (from the header line)\n"},
        {{"import", "missing.csv", "--group", "New"}, 1, ""},
        {{"import", "in.csv"}, 1, ""},
    };
    const auto before = Folder();
    for (const Case& c : cases) {
        const RunResult run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1];
        if (!c.error.empty()) {
            EXPECT_EQ(run.err, c.error);
        }
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(Folder(), before) << c.arguments[3 % c.arguments.size()];
    }
    // A damaged group list, and a full one.
    TempFolder::Put("fileconfig.ctrl", list.substr(0, list.size() - 2));
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "New"}).status, 2);
    Names fifty;
    for (int i = 0; i < MAX_GROUPS; ++i)
        fifty.push_back("g" + std::to_string(i));
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(MAX_GROUPS, 0, fifty));
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "New"}).err,
              "tolvek-data: the group list is full: it has 50 groups\n");
    EXPECT_FALSE(TempFolder::Get("New"));
}

TEST_F(Tool, ImportIsRefusedWhileAnotherProgramHoldsTheFolder) {
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    CFileLock hold;
    ASSERT_EQ(TakeFolderHold(hold, "tolvek", 4242), CFileLock::taken);
    const auto before = Folder();
    const RunResult run = RunTool({"import", "in.csv", "--group", "New"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvek-data: the data folder is held by tolvek (process 4242), which works on it; close it "
                       "and try again\n");
    EXPECT_EQ(Folder(), before);
    EXPECT_EQ(RunTool({"export", "Work"}).status, 0);  // reading needs no hold
}

TEST_F(Tool, EveryCommandHasItsHelp) {
    for (const char* command : {"list", "check", "export", "import", "salvage"}) {
        const RunResult run = RunTool({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_NE(run.out.find(std::string("Usage: ") + command), std::string::npos) << run.out;
    }
    const RunResult run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"list", "check", "export", "import", "salvage"})
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_EQ(RunTool({}).status, 1);
}

// The whole records before a cut, at every 97th offset of a group of mixed
// values: all of them are recovered, and never a part of the next.
TEST_F(Tool, SalvageRecoversEveryWholeRecordBeforeTheCut) {
    const GroupFileData group = GridGroup(7, 120, MixedValues(97));
    const std::string bytes = group.Bytes();
    // Where each record ends, from the tests' own encoder.
    std::vector<size_t> recordEnds;
    FileBytes head;
    head.Int32(7);
    for (const auto& [name, tag] : group.properties)
        head.Str(name).Int32(tag);
    const size_t propertiesEnd = head.Size();  // a cut before it leaves nothing to salvage
    head.Int32(120);
    for (const auto& record : group.records) {
        for (const std::string& value : record)
            head.Str(value);
        recordEnds.push_back(head.Size());
    }
    int cuts = 0, refused = 0;
    for (size_t cut = 0; cut < bytes.size(); cut += 97, ++cuts) {
        TempFolder::Put("Cut", bytes.substr(0, cut));
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Cut"}));
        RemoveFile("Saved");
        const RunResult run = RunTool({"salvage", "Cut", "--to", "Saved"});
        EXPECT_EQ(TempFolder::Get("Cut"), bytes.substr(0, cut)) << "the damaged file is left as it was";
        if (cut < propertiesEnd) {
            EXPECT_EQ(run.status, 2) << cut;
            EXPECT_FALSE(TempFolder::Get("Saved")) << cut;
            ++refused;
            continue;
        }
        size_t whole = 0;
        while (whole < recordEnds.size() && recordEnds[whole] <= cut)
            ++whole;
        EXPECT_EQ(run.status, 0) << cut << run.err;
        GroupFileData expected = group;
        expected.records.resize(whole);
        expected.widths.assign(7, 150);  // the cut always comes before the widths here
        EXPECT_TRUE(TempFolder::Get("Saved") == expected.Bytes()) << cut;
        EXPECT_NE(run.out.find(std::to_string(whole) + " of 120 records recovered"), std::string::npos) << run.out;
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"Cut", "Saved"}));
    }
    EXPECT_EQ(cuts, static_cast<int>((bytes.size() + 96) / 97));
    EXPECT_GT(cuts - refused, 100);
}

TEST_F(Tool, SalvageOfTheWidthsKeepsThoseReadAndOfASoundFileCopiesIt) {
    TempFolder::Put("Cut", friends.substr(0, friends.size() - 2));
    RunResult run = RunTool({"salvage", "Cut", "--to", "Saved"});
    EXPECT_EQ(run.status, 0) << run.err;
    GroupFileData expected{{{"\xC8\xEC\xFF", 11}, {"\xD2\xE5\xEB", -3}}, {{"\xC0\xED\xED\xE0", "+7 495"}, {"Bob", ""}}, {140, 150}};
    EXPECT_EQ(TempFolder::Get("Saved"), expected.Bytes());
    EXPECT_EQ(run.out, U8(u8"salvaged \"Cut\" into \"Saved\": 2 of 2 records recovered; the damage begins at byte 45: "
                          u8"the file ends inside the column width of property 2 (\"Тел\")\n"));
    run = RunTool({"salvage", Friends(), "--to", "Copy"});
    EXPECT_EQ(run.out, U8(u8"salvaged \"Друзья\" into \"Copy\": the file is sound, all 2 records copied\n"));
    EXPECT_EQ(TempFolder::Get("Copy"), friends);
    EXPECT_EQ(RunTool({"salvage", "Cut", "--to", "Saved"}).status, 1);  // never over a group
}

}  // namespace
