// tolvek-data's commands on a real folder, run in the test's own process:
// what each prints, its exit status, and the bytes of the folder after it.
#include "framework/portable/file.h"
#include "storage/folder_hold.h"
#include "support/journal_bytes.h"
#include "tools/tool_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <optional>

#include <map>
#include <string>
#include <vector>

namespace {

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
    const std::string unlistedFriends = U8(u8"Друзья: a group file that the group list does not name (a delete cut "
                                           u8"short leaves one); to list it again: tolvek-data salvage \"Друзья\" --to "
                                           u8"\"Друзья\"\n");
    EXPECT_EQ(run.out, "fileconfig.ctrl: ok\nWork: damaged at byte 0: the property count is 31, outside 0 to 30\n"
                       "a:b: no file: a group name cannot hold \\ / : * ? \" < > | or control characters\n" +
                           unlistedFriends + "3 faults in 3 files read\n");
    TempFolder::Put("Work", GroupFileData{}.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Work", "Extra"}));  // a name beyond the count
    EXPECT_EQ(RunTool({"check"}).out, "fileconfig.ctrl: damaged at byte 13: 6 bytes after the names that its count "
                                      "gives\nWork: ok\n1 fault in 2 files read\n");  // what the list names is not known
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
        {{"export", "Work", "--out", "Sub"}, 1, "tolvek-data: Sub: a folder, where the export's file should be\n"},
        {{"export", "Work", "--out", "Gone/out.csv"}, 1, "tolvek-data: Gone/out.csv: no such folder\n"},
        {{"export", "Work", "--out", "kept.csv"}, 1, "tolvek-data: kept.csv: a read-only file\n"},
    };
    ASSERT_TRUE(TempFolder::MakeFolder("Sub"));
    TempFolder::Put("kept.csv", "read-only");
    SetReadOnly("kept.csv", true);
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
    SetReadOnly("kept.csv", false);
}

// What a crash leaves in the middle of an add (a listed group without its
// file) or of a delete (a group file that no list names): `check` names each
// with the command that mends it, and the mends work.
TEST_F(Tool, CheckNamesWhatACrashLeftWithItsMendAndTheMendsWork) {
    TempFolder::Put("Spare", GroupFileData{{{"P", 0}}, {{"v"}}, {150}}.Bytes());
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    TempFolder::Put("notes.txt", "no group file");
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: ok\nДрузья: ok\nWork: ok\n"
                          u8"Gone: no file; if an add was cut short, its mend: tolvek-data import FILE --group \"Gone\"\n"
                          u8"Spare: a group file that the group list does not name (a delete cut short leaves one); to "
                          u8"list it again: tolvek-data salvage \"Spare\" --to \"Spare\"\n"
                          u8"2 faults in 4 files read\n"));
    const auto json = nlohmann::json::parse(RunTool({"check", "--json"}).out);
    EXPECT_EQ(json["unlisted"], nlohmann::json::parse(R"(["Spare"])"));
    EXPECT_EQ(json["faults"], 2);
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "Gone"}).status, 0);
    run = RunTool({"salvage", "Spare", "--to", "Spare"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "listed \"Spare\" again: 1 record\n");
    EXPECT_EQ(TempFolder::Get("Spare"), GroupFileData({{{"P", 0}}, {{"v"}}, {150}}).Bytes());
    run = RunTool({"check"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: ok\nДрузья: ok\nWork: ok\nGone: ok\nSpare: ok\nall sound: 5 files read\n"));
    EXPECT_EQ(RunTool({"salvage", "Spare", "--to", "Spare"}).status, 1);  // listed now
}

// A journal left by a crash of the program: check names it and what mends it;
// a write to its group is refused until the program's start has applied it
// (the write would put the journal's changes out of reach), others go on; a
// journal kept because it did not apply is named too. Nothing is changed.
TEST_F(Tool, CheckNamesAPendingJournalAndAWriteToItsGroupWaitsForIt) {
    const std::string journal = JournalBytes(kFriendsFile, friends).RenameProperty(0, "X").SetValue(1, 0, "B").String();
    TempFolder::Put("fileconfig.journal", journal);
    TempFolder::Put("in.csv", U8(u8"Имя,Тел\r\nВера,1\r\n"));  // the group's properties: --append takes it too
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, U8(u8"fileconfig.ctrl: ok\nДрузья: ok\nWork: ok\n"
                          u8"Gone: no file; if an add was cut short, its mend: tolvek-data import FILE --group \"Gone\"\n"
                          u8"fileconfig.journal: the journal of \"Друзья\", 2 changes not yet in its file, written "
                          u8"against that file: it applies; mend: start Tolvek on this folder, which applies it "
                          u8"(until then this tool writes nothing to \"Друзья\")\n"
                          u8"2 faults in 3 files read\n"));
    const auto files = Folder();
    for (const char* how : {"--replace", "--append"}) {
        run = RunTool({"import", "in.csv", "--group", Friends(), how});
        EXPECT_EQ(run.status, 1) << how;
        EXPECT_NE(run.err.find("start Tolvek on this folder, which applies them"), std::string::npos) << how << ": " << run.err;
    }
    EXPECT_EQ(Folder(), files);
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "Work", "--replace"}).status, 0);

    std::remove("fileconfig.journal");
    TempFolder::Put("fileconfig.unapplied", journal);
    run = RunTool({"check", "--json"});
    EXPECT_EQ(nlohmann::json::parse(run.out)["journals"],
              nlohmann::json::array({U8(u8"fileconfig.unapplied: a journal that did not apply (of \"Друзья\", 2 "
                                        u8"entries), kept: its changes are in no group file; mend: look at it, and "
                                        u8"delete it when nothing in it is wanted")}));
}

// An export's --out never reaches a file of the folder, under whatever
// spelling the file system resolves to it: refused, status 1, the folder as it
// was. Other files are written, existing ones replaced, by the safe save.
TEST_F(Tool, ExportNeverWritesOverAFileOfTheFolder) {
    TempFolder::Put("Spare", GroupFileData{{{"P", 0}}, {{"v"}}, {150}}.Bytes());  // a group file no list names
    TempFolder::Put("fileconfig.lock", "tolvek 1\n");
    TempFolder::Put("fileconfig.rename", FileBytes().Str("Work").Str("Job").String());
    TempFolder::Put("notes.txt", "mine");
    TempFolder::Put("tolvek.exe", "MZ the program");  // the program in its own folder, which is the data folder
    TempFolder::MakeFolder("sub");
    const std::string here = m_folder.Path() + "/";
    Names refused = {"Work", "WORK", "work", "Work.", "Work ", "Work. .", "./Work", "sub/../Work", here + "Work",
                     Friends(), U8(u8"дРУЗЬЯ"), "Gone", "Spare", "spare.", "fileconfig.ctrl", "FileConfig.CTRL",
                     "fileconfig.ctrl.", "./sub/../fileconfig.ctrl", "fileconfig.lock", "fileconfig.rename",
                     StdString(SaveTempName("fileconfig.ctrl", 0)), StdString(GetModuleFilePath()), "tolvek.exe",
                     "TOLVEK.EXE.", "sub/../tolvek.exe", "fileconfig.journal", "FILECONFIG.JOURNAL.",
                     "fileconfig.unapplied", "fileconfig.unapplied2", "./fileconfig.unapplied17"};
#ifdef _WIN32
    for (const char* own : {"fileconfig.ctrl", "fileconfig.rename"}) {
        char alias[MAX_PATH] = {};
        ASSERT_GT(::GetShortPathNameA(own, alias, MAX_PATH), 0u);
        ASSERT_STRNE(alias, own);
        refused.push_back(alias);
    }
    refused.push_back(here + "sub\\..\\Work");
    // This Wine makes no symbolic links: another name of the same file is a hard link.
    ASSERT_TRUE(::CreateHardLinkA("sub\\link", "Work", nullptr));
    refused.push_back("sub\\link");
#else
    ASSERT_EQ(::symlink("../Work", "sub/link"), 0);
    ASSERT_EQ(::symlink("Spare", "spare-link"), 0);
    refused.push_back("sub/link");
    refused.push_back("spare-link");
#endif
    const auto before = Folder();
    for (const std::string& out : refused) {
        const RunResult run = RunTool({"export", "Work", "--out", out});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_EQ(run.err, "tolvek-data: " + out + ": a data file of the folder; the export goes elsewhere\n");
        EXPECT_EQ(Folder(), before) << out;
    }
    for (const char* out : {"notes.txt", "new.csv", "sub/new.csv"}) {
        const RunResult run = RunTool({"export", "Work", "--out", out});
        EXPECT_EQ(run.status, 0) << out << run.err;
        EXPECT_EQ(TempFolder::Get(out), "\r\n") << out;  // "Work" has no properties: an empty header row
    }
}

// Files named by UTF-8 names that code page 1251 cannot write (e acute), as the
// file system names them.
#ifdef _WIN32
std::wstring WideOf(const std::string& utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1));
    return wide;
}
void PutUtf8(const std::string& name, const std::string& bytes) {
    std::FILE* file = _wfopen(WideOf(name).c_str(), L"wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
std::optional<std::string> GetUtf8(const std::string& name) {
    std::FILE* file = _wfopen(WideOf(name).c_str(), L"rb");
#else
void PutUtf8(const std::string& name, const std::string& bytes) { TempFolder::Put(name.c_str(), bytes); }
std::optional<std::string> GetUtf8(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
#endif
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[4096];
    for (size_t done; (done = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, done);
    std::fclose(file);
    return bytes;
}

// Paths may hold any character the file system allows (the folder, --out, the
// import file); only group names are limited to code page 1251.
TEST_F(Tool, PathsMayHoldCharactersBeyondTheCodePage) {
    const std::string e = "\xC3\xA9";  // "é" in UTF-8
    const std::string folder = "data " + e, in = "in " + e + ".csv", out = "out " + e + ".csv";
#ifdef _WIN32
    ASSERT_TRUE(CreateDirectoryW(WideOf(folder).c_str(), nullptr));
#else
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
#endif
    PutUtf8(in, "a,b\r\n1,2\r\n");
    RunResult run = RunTool({"import", in, "--group", "New", "--folder", folder});
    ASSERT_EQ(run.status, 0) << run.err;
    run = RunTool({"export", "New", "--folder", folder, "--out", out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GetUtf8(out), "a,b\r\n1,2\r\n");
    run = RunTool({"export", "New", "--folder", folder, "--out", folder + "/" + out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GetUtf8(folder + "/" + out), "a,b\r\n1,2\r\n");
    EXPECT_EQ(RunTool({"check", folder}).status, 0);
    for (const char* own : {"New", "new.", "fileconfig.ctrl"}) {
        run = RunTool({"export", "New", "--folder", folder, "--out", folder + "/" + own});
        EXPECT_EQ(run.status, 1) << own;
    }
    EXPECT_EQ(GetUtf8(folder + "/fileconfig.ctrl"), GroupListBytes(1, 0, {"New"}));
    EXPECT_EQ(RunTool({"import", in, "--group", e}).status, 1);  // a group name stays in the code page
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

    // "Gone" is listed without a file, as a crash between the list's write and
    // the file's leaves an import: the same import gives it its file.
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "Gone"}).status, 0);
    EXPECT_TRUE(TempFolder::Get("Gone"));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"),
              GroupListBytes(4, 0, {kFriendsFile, "Work", "Gone", "\xC0\xE4\xF0\xE5\xF1\xE0"}));
}

TEST_F(Tool, ImportIsRefusedAndChangesNothing) {
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    TempFolder::Put("bad.csv", "a,b\r\n1,\"2\r\n");
    TempFolder::Put("Loose", "not listed, but a file");
    TempFolder::Put(OnDisk("\xA8\xEB\xEA\xE0", U8(u8"Ёлка")).c_str(), "not listed either");
    TempFolder::Put("twice.json", "{\"properties\": [{\"name\": \"a\"}], \"records\": [[\"x\"]],\n \"records\": []}");
    ASSERT_TRUE(TempFolder::MakeFolder("Sub"));
    struct Case {
        Names arguments;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"import", "in.csv", "--group", "work"}, 1, "tolvek-data: \"work\": the group list has that name already\n"},
        {{"import", "in.csv", "--group", U8(u8"дРУЗЬЯ")}, 1,
         U8(u8"tolvek-data: \"дРУЗЬЯ\": the group list has that name already\n")},
        {{"import", "in.csv", "--group", "Loose"}, 1, "tolvek-data: \"Loose\": a file of that name is in the folder already\n"},
        {{"import", "in.csv", "--group", "lOOSE"}, 1, "tolvek-data: \"lOOSE\": a file of that name is in the folder already\n"},
        {{"import", "in.csv", "--group", U8(u8"ёлКА")}, 1,
         U8(u8"tolvek-data: \"ёлКА\": a file of that name is in the folder already\n")},
        {{"import", "in.csv", "--group", "COM1"}, 1, "tolvek-data: \"COM1\": that is the name of a device\n"},
        {{"import", "in.csv", "--group", "fileconfig.ctrl"}, 1, ""},
        {{"import", "bad.csv", "--group", "New"}, 2, "tolvek-data: bad.csv:2:3: a quoted field that is never closed; "
                                                      "read as UTF-8 (valid UTF-8), delimiter \",\" (from the header line)\n"},
        {{"import", "twice.json", "--group", "New"}, 2,
         "tolvek-data: twice.json:2:2: the key \"records\" a second time in one object\n"},
        {{"import", "missing.csv", "--group", "New"}, 1, "tolvek-data: missing.csv: no such file\n"},
        {{"import", "Gone/in.csv", "--group", "New"}, 1, "tolvek-data: Gone/in.csv: no such folder\n"},
        {{"import", "Sub", "--group", "New"}, 1, "tolvek-data: Sub: a folder, where a file was expected\n"},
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
        EXPECT_EQ(run.out.rfind(std::string("Usage: tolvek-data ") + command + " ", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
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

namespace {

// Every command that prints, with its output cut after ten bytes as a full
// disk or a reader that went away cuts it: never a success over a cut output.
TEST_F(Tool, AFailedWriteOfTheOutputEndsInStatusOneAndItsCause) {
    const Names commands[] = {{"list"},
                              {"list", "--json"},
                              {"check"},
                              {"check", "--json"},
                              {"export", Friends()},
                              {"export", Friends(), "--format", "html"},
                              {"export", Friends(), "--format", "json", "--out", "-"},
                              {"--help"},
                              {"--version"}};
    for (const Names& command : commands) {
        ASSERT_GT(RunTool(command).out.size(), 10u) << command[0];
        RunResult run = RunTool(command, KeptOutput(10, {StreamWrite::failed, "no space left on the device"}));
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.err, "tolvek-data: the standard output: no space left on the device\n") << command[0];
        run = RunTool(command, KeptOutput(10, {StreamWrite::closed, ""}));
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.err, "") << command[0];
    }
    // An import's report that cannot be written: the group is there, the status says the report was lost.
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "New", "--delimiter", ","}, KeptOutput(0, {StreamWrite::failed, "x"})).status, 1);
    EXPECT_TRUE(TempFolder::Get("New"));
}

// UTF-16 bytes of a text, little- or big-endian, after a byte order mark.
std::string Utf16(const char16_t* text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t* c = text; *c; ++c) {
        const char high = static_cast<char>(*c >> 8), low = static_cast<char>(*c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST_F(Tool, TheCommandLineNamesWhatItDoesNotKnow) {
    struct Case {
        Names arguments;
        int status;
        std::string out, err;
    };
    const std::string commands = "the commands: list, check, export, import, salvage (see tolvek-data --help)\n";
    const Case cases[] = {
        {{}, 1, "", "tolvek-data: a command is needed: list, check, export, import, salvage (see tolvek-data --help)\n"},
        {{"bogus"}, 1, "", "tolvek-data: unknown command \"bogus\"; " + commands},
        {{"--bogus"}, 1, "", "tolvek-data: unknown option \"--bogus\" before the command; " + commands},
        {{"--version"}, 0, "tolvek-data 1.2\n", ""},
        {{"export", "--bogus"}, 1, "",
         "tolvek-data: unknown option \"--bogus\" for export; its options: --folder, --format, --out, --encoding, "
         "--delimiter, --no-header, --bom, --help, --quiet (see tolvek-data export --help)\n"},
        {{"export", "Work", "-x"}, 1, "",
         "tolvek-data: unknown option \"-x\" for export; its options: --folder, --format, --out, --encoding, "
         "--delimiter, --no-header, --bom, --help, --quiet (see tolvek-data export --help)\n"},
        {{"export"}, 1, "", "tolvek-data: export needs its GROUP (see tolvek-data export --help)\n"},
        {{"export", "Work", "Extra"}, 1, "",
         "tolvek-data: export takes no argument after its GROUP: \"Extra\" (see tolvek-data export --help)\n"},
        {{"export", "Work", "--out"}, 1, "", "tolvek-data: --out needs its FILE (see tolvek-data export --help)\n"},
        {{"export", "Work", "-o", "a.csv", "--out=b.csv"}, 1, "",
         "tolvek-data: --out given twice (see tolvek-data export --help)\n"},
        {{"export", "Work", "--bom=yes"}, 1, "", "tolvek-data: --bom takes no value (see tolvek-data export --help)\n"},
        {{"import", "in.csv"}, 1, "", "tolvek-data: import needs its --group NAME (see tolvek-data import --help)\n"},
        {{"salvage", "Work"}, 1, "", "tolvek-data: salvage needs its --to NAME (see tolvek-data salvage --help)\n"},
        {{"check", "a", "b"}, 1, "",
         "tolvek-data: check takes no argument after its FOLDER: \"b\" (see tolvek-data check --help)\n"},
        {{"import", "in.csv", "--group", "G", "--missing-empty"}, 1, "", "tolvek-data: --missing-empty is for --append\n"},
        {{"export", "Work", "--format", "xml"}, 1, "", "tolvek-data: --format \"xml\": csv, json or html\n"},
        {{"export", "Work", "--encoding", "latin1"}, 1, "",
         "tolvek-data: --encoding \"latin1\": not an encoding this tool knows (utf-8, cp1251, utf-16)\n"},
        {{"export", "Work", "--delimiter", "|"}, 1, "", "tolvek-data: --delimiter \"|\": a comma, a semicolon or tab\n"},
        {{"list", "--folder", "no such folder"}, 1, "", "tolvek-data: no such folder: no data folder that can be entered\n"},
        {{"export", Friends(), "--encoding", "UTF-8", "--delimiter", "semicolon"}, 0, U8(u8"Имя;Тел\r\nАнна;+7 495\r\nBob;\r\n"), ""},
        // Short options, and the tab in the spellings scripts use.
        {{"export", "-f", "csv", Friends(), "--delimiter", "\\t", "-q"}, 0, U8(u8"Имя\tТел\r\nАнна\t+7 495\r\nBob\t\r\n"), ""},
        {{"export", Friends(), "--delimiter=TAB", "-qfcsv", "--no-header"}, 0, U8(u8"Анна\t+7 495\r\nBob\t\r\n"), ""},
        {{"export", Friends(), "--delimiter", "\t", "--format=JSON", "--", "-q"}, 1, "",
         "tolvek-data: export takes no argument after its GROUP: \"-q\" (see tolvek-data export --help)\n"},
        {{"export", Friends(), "--encoding", "Windows-1251", "--delimiter", "tab"}, 0,
         "\xC8\xEC\xFF\t\xD2\xE5\xEB\r\n\xC0\xED\xED\xE0\t+7 495\r\nBob\t\r\n", ""},
        {{"export", "Work", "--encoding", "utf-16"}, 0, std::string("\xFF\xFE\r\0\n\0", 6), ""},
        {{"export", Friends(), "--encoding", "UTF-16BE", "--no-header"}, 0,
         Utf16(u"Анна,+7 495\r\nBob,\r\n", true), ""},
    };
    for (const Case& c : cases) {
        const RunResult run = RunTool(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(run.status, c.status) << shown;
        EXPECT_EQ(run.out, c.out) << shown;
        EXPECT_EQ(run.err, c.err) << shown;
    }
    // list and check take the folder either way.
    ASSERT_TRUE(TempFolder::MakeFolder("Other"));
    for (const char* command : {"list", "check"}) {
        const RunResult here = RunTool({command});
        EXPECT_EQ(RunTool({command, "--folder", m_folder.Path() + "/Other"}).out, RunTool({command, "Other"}).out);
        const RunResult positional = RunTool({command, m_folder.Path()}), named = RunTool({command, "--folder", m_folder.Path()});
        EXPECT_EQ(named.out, here.out) << command;
        EXPECT_EQ(named.status, 2) << command;
        EXPECT_EQ(positional.out, here.out) << command;
    }
    // The help names the choices in words; and no message in the wording of a library.
    const std::string help = RunTool({"import", "--help"}).out;
    EXPECT_EQ(help.find('{'), std::string::npos) << help;
    EXPECT_NE(help.find("\",\" \";\" or tab"), std::string::npos) << help;
    const std::string exportHelp = RunTool({"export", "-h"}).out;
    EXPECT_NE(exportHelp.find("  -o, --out FILE"), std::string::npos) << exportHelp;
    EXPECT_NE(exportHelp.find("  -q, --quiet"), std::string::npos) << exportHelp;
}

// Files as spreadsheets and old programs write them, imported with the
// options given (none, mostly): what was taken, said on the standard error,
// and the group written.
TEST_F(Tool, ImportGuessesTheEncodingAndTheDelimiterAndSaysSo) {
    struct Case {
        const char* name;
        std::string bytes;
        Names options;
        int status;
        std::string err;
        std::string second = Cp1251(u"Город");  // the second property's name
    };
    const std::string bom = "\xEF\xBB\xBF", taken = "in.csv: read as ";
    const std::string table = U8(u8"Имя;Город\r\nАнна;\"Москва; центр\"\r\n");
    const Case cases[] = {
        {"semicolons", table, {}, 0, taken + "UTF-8 (valid UTF-8), delimiter \";\" (from the header line)\n"},
        {"a byte order mark over cp1251 asked for", bom + table, {"--encoding", "cp1251"}, 0,
         taken + "UTF-8 (its byte order mark, over --encoding), delimiter \";\" (from the header line)\n"},
        {"a byte order mark", bom + table, {"--delimiter", ";"}, 0, taken + "UTF-8 (its byte order mark)\n"},
        {"code page 1251 with tabs", Cp1251(u"Имя\tГород\r\nАнна\t\"Москва; центр\"\r\n"), {}, 0,
         taken + "code page 1251 (not valid UTF-8), delimiter tab (from the header line)\n"},
        {"UTF-16 LE", Utf16(u"Имя;Город\r\nАнна;\"Москва; центр\"\r\n", false), {"--delimiter", ";"}, 0,
         taken + "UTF-16 LE (its byte order mark)\n"},
        {"UTF-16 BE asked for", Utf16(u"Имя,Город\r\nАнна,\"Москва; центр\"\r\n", true), {"--encoding", "utf-16"}, 0,
         "in.csv: delimiter \",\" (from the header line)\n"},
        {"a trailing Ctrl-Z", table + "\x1A", {"--delimiter", ";", "--encoding", "utf8"}, 0, ""},
        {"semicolons inside quotes", U8(u8"\r\n\"Имя\",\"Го;ро;д\"\r\nАнна,\"Москва; центр\"\r\n"), {"--encoding", "UTF-8"}, 0,
         "in.csv: delimiter \",\" (from the header line)\n", Cp1251(u"Го;ро;д")},
        {"empty", "", {}, 2, "tolvek-data: in.csv: no header row; read as UTF-8 (valid UTF-8)\n"},
        {"blank lines", "\r\n\n\r\n\x1A", {"--encoding", "utf-8", "--delimiter", ","}, 2, "tolvek-data: in.csv: no header row\n"},
        {"code page 1251 read as UTF-8", Cp1251(u"Имя,Город\r\n"), {"--encoding", "utf-8", "--delimiter", ","}, 2,
         "tolvek-data: in.csv:1:1: bad UTF-8 (bytes C8 EC FF 2C); a file in code page 1251 reads with --encoding cp1251\n"},
        {"a fault before the first byte that is no UTF-8", "a,b\r\n1\r\n" + Cp1251(u"Анна,Б\r\n"), {}, 2,
         "tolvek-data: in.csv:2:1: a row of 1 fields, where the header has 2; read as code page 1251 (not valid "
         "UTF-8), delimiter \",\" (from the header line)\n"},
        {"UTF-16 cut in a character", Utf16(u"a,b\r\n", false) + "x", {"--delimiter", ","}, 2,
         "tolvek-data: in.csv: bad UTF-16: an odd number of bytes; read as UTF-16 LE (its byte order mark)\n"},
        // As spreadsheets write it: a "sep=" line, UTF-16 without a byte order mark.
        {"a sep line after a BOM", bom + "sep=;\r\n" + table, {}, 0,
         taken + "UTF-8 (its byte order mark), delimiter \";\" (from its \"sep=\" line)\n"},
        {"a quoted sep line over a delimiter asked for", "\"sep=;\"\r\n" + table, {"--delimiter", ","}, 0,
         taken + "UTF-8 (valid UTF-8), delimiter \";\" (from its \"sep=\" line, over --delimiter)\n"},
        {"UTF-16 LE without a BOM", Utf16(u"Имя;Город\r\nАнна;\"Москва; центр\"\r\n", false).substr(2), {}, 0,
         taken + "UTF-16 LE (no byte order mark, zero bytes in every second place), delimiter \";\" (from the header "
                 "line)\n"},
        {"UTF-16 BE without a BOM", Utf16(u"sep=;\r\nИмя;Город\r\nАнна;\"Москва; центр\"\r\n", true).substr(2), {}, 0,
         taken + "UTF-16 BE (no byte order mark, zero bytes in every second place), delimiter \";\" (from its "
                 "\"sep=\" line)\n"},
        {"UTF-8 but for a stray byte", U8(u8"Имя;Город\r\nАнна;\"Москва; \xFFцентр\"\r\n"), {}, 2,
         "tolvek-data: in.csv:2:15: bad UTF-8 (bytes FF D1 86 D0), in a text that is UTF-8 elsewhere; to read it as "
         "code page 1251: --encoding cp1251; delimiter \";\" (from the header line)\n"},
    };
    for (const Case& c : cases) {
        const std::string expected = GroupFileData{{{Cp1251(u"Имя"), 0}, {c.second, 0}},
                                                   {{Cp1251(u"Анна"), Cp1251(u"Москва; центр")}}, {150, 150}}.Bytes();
        TempFolder::Put("in.csv", c.bytes);
        RemoveFile("New");
        TempFolder::Put("fileconfig.ctrl", list);
        Names arguments{"import", "in.csv", "--group", "New"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = RunTool(arguments);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        if (c.status == 0) {
            EXPECT_TRUE(TempFolder::Get("New") == expected) << c.name;
            EXPECT_EQ(run.out, "imported \"New\": 2 properties, 1 record\n") << c.name;
        } else {
            EXPECT_FALSE(TempFolder::Get("New")) << c.name;
            EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), list) << c.name;
        }
    }
}

// What the codecs read past: bytes after a group's end, a name listed twice,
// the open group outside the list, and a folder where a group file should
// be; list and check report them alike, in words and as JSON.
TEST_F(Tool, ListAndCheckReportWhatTheCodecsReadPast) {
    TempFolder::Put("Work", GroupFileData{}.Bytes() + "xyz");
    ASSERT_TRUE(TempFolder::MakeFolder("Dir"));
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(4, 7, {kFriendsFile, "Work", "WORK", "Dir"}));
    const auto before = Folder();
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    const std::string findings =
        "fileconfig.ctrl: the open group's number is 7, outside the 4 groups of the list\n"
        "fileconfig.ctrl: group 3 (\"WORK\") has the name of group 2 (\"Work\")\n";
    // The same file as Work, letter case aside, in both builds.
    const std::string third = "WORK: damaged at byte 8: 3 bytes after the group's end\n";
    const std::string faults = "5 faults in 5 files read\n";
    EXPECT_EQ(run.out, "fileconfig.ctrl: ok\n" + findings + U8(u8"Друзья: ok\n") +
                           "Work: damaged at byte 8: 3 bytes after the group's end\n" + third +
                           "Dir: unreadable: a folder, where the group's file should be\n" + faults);
    run = RunTool({"list"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.substr(0, run.out.find(U8(u8"  Друзья"))), "fileconfig.ctrl: ok, 4 groups (* the open one)\n" + findings);

    run = RunTool({"check", "--json"});
    EXPECT_EQ(run.status, 2);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["list"], nlohmann::json::parse(R"j({"state": "ok", "size": 29, "file": "fileconfig.ctrl", "groups": 4,
        "open": 7, "findings": [{"offset": 4, "cause": "the open group's number is 7, outside the 4 groups of the list"},
        {"offset": null, "cause": "group 3 (\"WORK\") has the name of group 2 (\"Work\")"}]})j"));
    EXPECT_EQ(json["groups"][0], nlohmann::json::parse(U8(u8R"({"name": "Друзья", "open": false, "state": "ok",
        "size": 49, "records": 2, "properties": ["Имя", "Тел"]})")));
    EXPECT_EQ(json["groups"][1], nlohmann::json::parse(R"({"name": "Work", "open": false, "state": "damaged",
        "offset": 8, "cause": "3 bytes after the group's end", "size": 11})"));
    EXPECT_EQ(json["groups"][3]["cause"], "a folder, where the group's file should be");
    EXPECT_EQ(json["faults"], std::stoi(faults));
    EXPECT_EQ(RunTool({"list", "--json"}).out, run.out);
    EXPECT_EQ(Folder(), before);
}

TEST_F(Tool, SalvageOfAFileCountingMoreThanAGroupHoldsKeepsTheFirst5000) {
    const GroupFileData group = GridGroup(2, MAX_RECORDS + 1000);
    TempFolder::Put("Big", group.Bytes());
    const RunResult run = RunTool({"salvage", "Big", "--to", "Saved"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "salvaged \"Big\" into \"Saved\": the first 5000 of 6000 records recovered, as many as a group "
                       "holds; the damage begins at byte 18: the record count is 6000, outside 0 to 5000\n");
    GroupFileData expected = group;
    expected.records.resize(MAX_RECORDS);
    expected.widths = {150, 150};
    EXPECT_TRUE(TempFolder::Get("Saved") == expected.Bytes());
}

// --append and --replace bring an edited table back into a listed group by
// the safe save; what they refuse leaves the folder byte for byte.
TEST_F(Tool, AppendAndReplaceBringATableBackIntoItsGroup) {
    const std::string group = OnDisk(kFriendsFile, Friends());
    const GroupFileData friendsData{{{Cp1251(u"Имя"), 11}, {Cp1251(u"Тел"), -3}},
                                    {{Cp1251(u"Анна"), "+7 495"}, {"Bob", ""}}, {140, 90}};
    ASSERT_TRUE(TempFolder::Get(group.c_str()) == friendsData.Bytes());
    struct Case {
        const char* name;
        std::string csv;
        Names modes;
        int status;
        std::string message;  // the standard output when done, the error otherwise
        GroupFileData after;
    };
    const auto appended = [&](std::vector<std::string> record) {
        GroupFileData group = friendsData;
        group.records.push_back(std::move(record));
        return group;
    };
    const GroupFileData replaced{{{Cp1251(u"Город"), 0}, {Cp1251(u"Имя"), 11}}, {{"A", "B"}, {"C", "D"}}, {150, 140}};
    const GroupFileData renamed{{{Cp1251(u"ИМЯ"), 11}, {Cp1251(u"тел"), -3}}, {{"A", "B"}}, {140, 90}};
    const std::string one = U8(u8"appended 1 record to \"Друзья\": 3 records now\n");
    const Case cases[] = {
        {"append", U8(u8"Имя,Тел\r\nВера,1\r\n"), {"--append"}, 0, one, appended({Cp1251(u"Вера"), "1"})},
        {"append by name, in another order and letter case", U8(u8"тел,ИМЯ\r\n1,Вера\r\n"), {"--append"}, 0, one,
         appended({Cp1251(u"Вера"), "1"})},
        {"append of a file that lacks a property", U8(u8"Имя\r\nВера\r\n"), {"--append"}, 1,
         U8(u8"tolvek-data: in.csv: no column for the property \"Тел\" of \"Друзья\" (--missing-empty leaves it "
            u8"empty)\n"), friendsData},
        {"append leaving a missing property empty", U8(u8"Имя\r\nВера\r\n"), {"--append", "--missing-empty"}, 0, one,
         appended({Cp1251(u"Вера"), ""})},
        {"append of another property", U8(u8"Имя,Телефон\r\nВера,1\r\n"), {"--append", "--missing-empty"}, 1,
         U8(u8"tolvek-data: in.csv: its column \"Телефон\" is no property of \"Друзья\"\n"), friendsData},
        {"append of a property more", U8(u8"Имя,Тел,X\r\nВера,1,2\r\n"), {"--append"}, 1,
         U8(u8"tolvek-data: in.csv: its column \"X\" is no property of \"Друзья\"\n"), friendsData},
        {"append of a name twice", U8(u8"Имя,имя\r\nВера,1\r\n"), {"--append"}, 1,
         U8(u8"tolvek-data: in.csv: its column \"имя\" is no property of \"Друзья\"\n"), friendsData},
        {"append of a malformed file", U8(u8"Имя,Тел\r\n\"Вера,1\r\n"), {"--append"}, 2,
         "tolvek-data: in.csv:2:1: a quoted field that is never closed\n", friendsData},
        {"replace", U8(u8"Город,Имя\r\nA,B\r\nC,D\r\n"), {"--replace"}, 0,
         U8(u8"replaced \"Друзья\": 2 properties, 2 records\n"), replaced},
        {"replace keeping tags and widths letter case aside", U8(u8"ИМЯ,тел\r\nA,B\r\n"), {"--replace"}, 0,
         U8(u8"replaced \"Друзья\": 2 properties, 1 record\n"), renamed},
    };
    for (const Case& c : cases) {
        TempFolder::Put(group.c_str(), friendsData.Bytes());
        TempFolder::Put("in.csv", c.csv);
        Names arguments{"import", "in.csv", "--group", Friends(), "--delimiter", ",", "--encoding", "utf-8"};
        arguments.insert(arguments.end(), c.modes.begin(), c.modes.end());
        const RunResult run = RunTool(arguments);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(c.status == 0 ? run.out : run.err, c.message) << c.name;
        EXPECT_TRUE(TempFolder::Get(group.c_str()) == c.after.Bytes()) << c.name;
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), list) << c.name;
    }
    // Refusals that look at the folder.
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    TempFolder::Put("Cut", friends.substr(0, 30));
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(4, 0, {kFriendsFile, "Work", "Gone", "Cut"}));
    const Names plain{"in.csv", "--delimiter", ",", "--encoding", "utf-8", "--group"};
    struct Refusal {
        Names arguments;
        int status;
        std::string err;
    };
    const Refusal refusals[] = {
        {{"Loose", "--replace"}, 1, "tolvek-data: \"Loose\": no such group in the group list (without --append and "
                                    "--replace, import makes a new group)\n"},
        {{"Work", "--append", "--replace"}, 1, "tolvek-data: --append and --replace: one or the other\n"},
        {{"Gone", "--replace"}, 1, "tolvek-data: \"Gone\": no such group file\n"},
        {{"Cut", "--append"}, 2, "tolvek-data: \"Cut\": damaged at byte 29: the file ends inside record 1 of 2, property "
                                 "2 (\"" + U8(u8"Тел") + "\") (salvage reads what is readable)\n"},
    };
    const auto before = Folder();
    for (const Refusal& r : refusals) {
        Names arguments{"import"};
        arguments.insert(arguments.end(), plain.begin(), plain.end());
        arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
        const RunResult run = RunTool(arguments);
        EXPECT_EQ(run.status, r.status) << r.arguments[0];
        EXPECT_EQ(run.err, r.err) << r.arguments[0];
        EXPECT_EQ(Folder(), before) << r.arguments[0];
    }
    // Beyond the records a group holds.
    TempFolder::Put("Work", GridGroup(1, MAX_RECORDS).Bytes());
    TempFolder::Put("in.csv", "P0\r\nx\r\n");
    const RunResult run = RunTool({"import", "in.csv", "--group", "Work", "--append", "--delimiter", ",", "--encoding", "utf-8"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvek-data: \"Work\": 5001 records, more than the 5000 a group can hold\n");
    EXPECT_TRUE(TempFolder::Get("Work") == GridGroup(1, MAX_RECORDS).Bytes());
}

TEST_F(Tool, AppendAndReplaceAreRefusedWhileAnotherProgramHoldsTheFolder) {
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    CFileLock hold;
    ASSERT_EQ(TakeFolderHold(hold, "tolvek", 4242), CFileLock::taken);
    const auto before = Folder();
    for (const char* mode : {"--append", "--replace"}) {
        const RunResult run = RunTool({"import", "in.csv", "--group", "Work", mode, "--delimiter", ","});
        EXPECT_EQ(run.status, 1) << mode;
        EXPECT_EQ(run.err, "tolvek-data: the data folder is held by tolvek (process 4242), which works on it; close "
                           "it and try again\n") << mode;
        EXPECT_EQ(Folder(), before) << mode;
    }
}

}  // namespace
