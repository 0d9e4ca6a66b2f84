// tolvek-data on what a folder may hold beside sound group files: what is no
// plain file (never opened), a group's file under another letter case, the
// leftovers of saves and a rename note that crashes left; and the command
// line as scripts use it. Each refusal with its status, its message and the
// folder byte for byte.
#include "framework/portable/file.h"
#include "tools/tool_fixture.h"

#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#endif

#include <algorithm>
#include <cstdio>

namespace {

using Json = nlohmann::json;

// The tool's folder, for the tests of this file (a suite of their own).
class ToolFolder : public Tool {};

// The lines of a text.
Names Lines(const std::string& text) {
    Names lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

#ifndef _WIN32
// The folder's FIFOs, a link to one, a socket, and a listed group whose name
// is a FIFO: every command finishes, names each for what it is, and opens
// none of them (a FIFO nobody writes would keep a reader waiting for ever).
TEST_F(ToolFolder, NoCommandWaitsOnWhatIsNoPlainFile) {
    ASSERT_EQ(::mkfifo("ff", 0600), 0);
    ASSERT_EQ(::mkfifo("Pipe", 0600), 0);
    ASSERT_EQ(::symlink("ff", "link"), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/so", m_folder.Path().c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Work", "Pipe"}));
    const auto before = Folder();
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out), (Names{
        "fileconfig.ctrl: ok", "Work: ok", "Pipe: unreadable: a FIFO (a named pipe), where the group's file should be",
        U8(u8"Друзья: a group file that the group list does not name (a delete cut short leaves one); to list it "
           u8"again: tolvek-data salvage \"Друзья\" --to \"Друзья\""),
        "ff: a FIFO (a named pipe), which no file of the program can be; no command opens it",
        "link: a FIFO (a named pipe), which no file of the program can be; no command opens it",
        "so: a socket, which no file of the program can be; no command opens it", "5 faults in 4 files read"}));
    // The listed group's FIFO is said once, as the group's state.
    run = RunTool({"list"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out)[3], "  Pipe: unreadable: a FIFO (a named pipe), where the group's file should be");
    const Json json = Json::parse(RunTool({"list", "--json"}).out);
    EXPECT_EQ(json["findings"][1], Json::parse(R"({"file": "ff", "kind": "not a file", "cause": "a FIFO (a named pipe), )"
                                               R"(which no file of the program can be; no command opens it", "mend": null})"));
    const struct {
        Names arguments;
        int status;
        std::string err;
    } refusals[] = {
        {{"export", "Pipe"}, 1, "tolvek-data: \"Pipe\": unreadable: a FIFO (a named pipe), where the group's file should be\n"},
        {{"salvage", "Pipe", "--to", "Copy"}, 1,
         "tolvek-data: \"Pipe\": unreadable: a FIFO (a named pipe), where the group's file should be\n"},
        {{"import", "in.csv", "--group", "ff"}, 1, "tolvek-data: \"ff\": a file of that name is in the folder already\n"},
    };
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    for (const auto& r : refusals) {
        run = RunTool(r.arguments);
        EXPECT_EQ(run.status, r.status) << r.arguments[0];
        EXPECT_EQ(run.err, r.err) << r.arguments[0];
    }
    ::close(sock);
    std::remove("in.csv");
    EXPECT_EQ(Folder(), before);
}
#endif

// A listed group's file is found letter case aside in both builds, as
// Windows finds it: read, and written over, never beside it; two files whose
// names differ only in letter case are named.
TEST_F(ToolFolder, AGroupsFileIsFoundLetterCaseAside) {
    TempFolder::Put("BETA", GridGroup(1, 3).Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Beta"}));
    std::remove(OnDisk(kFriendsFile, Friends()).c_str());
    std::remove("Work");
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "fileconfig.ctrl: ok\nBeta: ok\nall sound: 2 files read\n");
    TempFolder::Put("in.csv", "P0\r\nnew\r\n");
    const auto before = Folder();
    run = RunTool({"import", "in.csv", "--group", "Beta"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvek-data: \"Beta\": the group list has that name already\n");
    run = RunTool({"import", "in.csv", "--group", "bEtA"});
    EXPECT_EQ(run.err, "tolvek-data: \"bEtA\": the group list has that name already\n");
    EXPECT_EQ(Folder(), before);
    run = RunTool({"import", "in.csv", "--group", "Beta", "--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TempFolder::Names(), (Names{"BETA", "fileconfig.ctrl", "in.csv"}));
    GroupFileData appended = GridGroup(1, 3);
    appended.records.push_back({"new"});
    EXPECT_TRUE(TempFolder::Get("BETA") == appended.Bytes());
#ifndef _WIN32
    // Natively a folder can hold both: one file to Windows and the program.
    TempFolder::Put("Beta", GridGroup(1, 1).Bytes());
    run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out), (Names{"fileconfig.ctrl: ok", "Beta: ok",
                                     "BETA and Beta: two files whose names differ only in letter case: Windows and "
                                     "Tolvek see one of them; to keep the second as a group of its own: tolvek-data "
                                     "salvage \"Beta\" --to NEW_NAME (then delete Beta)",
                                     "1 fault in 2 files read"}));
#endif
}

// What crashed saves left is named with what sweeps it (no fault: it holds
// nothing anyone needs), and the next write of the tool sweeps every one of
// them, also of a group that no list names.
TEST_F(ToolFolder, ASavesLeftoversAreNamedAndTheNextWriteSweepsThem) {
    const std::string ofUnlisted = StdString(SaveTempName("Spare", 0)), handMade = "~tv0badf00d.3";
    TempFolder::Put(ofUnlisted.c_str(), "half a save of a group no list names");
    TempFolder::Put(handMade.c_str(), "half a save");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {kFriendsFile, "Work"}));
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 0);
    const std::string sweeps = ": a save's temporary file that a crash left, no fault: the next start of Tolvek or "
                               "the tool's next write in this folder removes it";
    Names lines{"fileconfig.ctrl: ok", U8(u8"Друзья: ok"), "Work: ok", ofUnlisted + sweeps, handMade + sweeps,
                "all sound: 3 files read"};
    std::sort(lines.begin() + 3, lines.begin() + 5);
    EXPECT_EQ(Lines(run.out), lines);
    const Json json = Json::parse(RunTool({"check", "--json"}).out);
    EXPECT_EQ(json["findings"].size(), 2u);
    EXPECT_EQ(json["findings"][0]["kind"], "save leftover");
    EXPECT_EQ(json["findings"][0]["mend"], nullptr);
    EXPECT_EQ(json["faults"], 0);
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    EXPECT_EQ(RunTool({"import", "in.csv", "--group", "New", "-q"}).status, 0);
    run = RunTool({"check"});
    EXPECT_EQ(run.out.find("~tv"), std::string::npos) << run.out;
    EXPECT_FALSE(TempFolder::Get(ofUnlisted.c_str()));
    EXPECT_FALSE(TempFolder::Get(handMade.c_str()));
}

// A rename note that cannot be decoded is damaged, not held: named so, with
// what to do.
TEST_F(ToolFolder, ARenameNoteThatCannotBeDecodedIsNamedDamaged) {
    TempFolder::Put("fileconfig.rename", "garbage, no note");
    RunResult run = RunTool({"check"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("fileconfig.rename: the note of a rename that a crash cut short, damaged (or a folder in "
                           "its place): no start reads it, and listed groups without their file stay listed; delete "
                           "it once their files are in place\n"),
              std::string::npos)
        << run.out;
    TempFolder::Put("fileconfig.rename", FileBytes().Str("Work").Str("Job").String());
    run = RunTool({"check"});
    EXPECT_NE(run.out.find("fileconfig.rename: the note of a rename that a crash cut short; the next start of Tolvek "
                           "that can read it brings the rename to its end\n"),
              std::string::npos)
        << run.out;
}

// The command line as scripts use it: -q leaves nothing but errors, short
// options, a path that begins with / is never an option (the Windows build
// took it for one), the format from the extension in any letter case.
TEST_F(ToolFolder, TheCommandLineTakesWhatScriptsWrite) {
    TempFolder::Put("in.csv", "a\r\n1\r\n");
    RunResult run = RunTool({"import", "in.csv", "-g", "New", "-q"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    run = RunTool({"list", "-q"});
    EXPECT_EQ(run.status, 2);  // "Gone" has no file
    EXPECT_EQ(run.out + run.err, "");
    run = RunTool({"salvage", "New", "-t", "Copy", "-q"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    run = RunTool({"export", "New", "-qo", "out.csv"});
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(TempFolder::Get("out.csv"), "a\r\n1\r\n");
    run = RunTool({"import", "missing.csv", "-qg", "X"});
    EXPECT_EQ(run.err, "tolvek-data: missing.csv: no such file\n") << "errors still";

    // The folder given as an absolute path that begins with a slash: under
    // Wine the folder's Unix path, on Windows the path on the current drive.
    std::string absolute = m_folder.Path();
#ifdef _WIN32
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    const std::wstring wide(absolute.begin(), absolute.end());
    if (char* name = unixName ? unixName(wide.c_str()) : nullptr) {
        absolute = name;
        ::HeapFree(::GetProcessHeap(), 0, name);
    }
    std::replace(absolute.begin(), absolute.end(), '\\', '/');
    if (absolute.size() > 1 && absolute[1] == ':')
        absolute.erase(0, 2);
#endif
    ASSERT_EQ(absolute[0], '/');
    EXPECT_EQ(RunTool({"list", absolute}).out, RunTool({"list"}).out);
    run = RunTool({"import", absolute + "/in.csv", "--group", "Slash", "--folder", absolute});
    EXPECT_EQ(run.status, 0) << run.err;
    run = RunTool({"import", "/no such folder/in.csv", "--group", "Slash2"});
    EXPECT_EQ(run.err, "tolvek-data: /no such folder/in.csv: no such folder\n");

    for (const char* file : {"A.JSON", "x.Json"}) {
        TempFolder::Put(file, R"([{"Name": "Anna", "Age": 41}, {"Age": "7"}])");
        const std::string group = std::string("From ") + file[0];
        run = RunTool({"import", file, "--group", group});
        EXPECT_EQ(run.status, 0) << file << run.err;
        EXPECT_EQ(run.out, "imported \"" + group + "\": 2 properties, 2 records\n");
        EXPECT_EQ(RunTool({"export", group}).out, "Name,Age\r\nAnna,41\r\n,7\r\n") << file;
    }
}

// list marks the group files that the list does not name; check --json
// carries each finding's mend.
TEST_F(ToolFolder, ListMarksUnlistedFilesAndCheckJsonCarriesTheMends) {
    TempFolder::Put("Spare", GroupFileData{{{"P", 0}}, {{"v"}}, {150}}.Bytes());
    RunResult run = RunTool({"list"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.out), (Names{"fileconfig.ctrl: ok, 3 groups (* the open one, ? a group file that the list does not name)",
                                     U8(u8"* Друзья: ok, 2 records, 49 bytes"), U8(u8"    2 properties: Имя, Тел"),
                                     "  Work: ok, 0 records, 8 bytes", "    0 properties", "  Gone: no file",
                                     "? Spare: ok, 1 record, 20 bytes", "    1 property: P"}));
    const Json json = Json::parse(RunTool({"check", "--json"}).out);
    EXPECT_EQ(json["groups"][2]["mend"], "tolvek-data import FILE --group \"Gone\"");
    EXPECT_FALSE(json["groups"][0].contains("mend"));
    EXPECT_EQ(json["findings"][0]["mend"], "tolvek-data salvage \"Spare\" --to \"Spare\"");
    EXPECT_EQ(json["unlisted"], Json::parse(R"(["Spare"])"));
}

}  // namespace

namespace {

// --out through a link writes the link's target and leaves the link; a
// device or a FIFO is written as a stream; nothing of the system is replaced.
TEST_F(ToolFolder, ExportOutWritesThroughLinksAndToStreams) {
    const std::string csv = U8(u8"Имя,Тел\r\nАнна,+7 495\r\nBob,\r\n");
#ifdef _WIN32
    // A device by its name, in any letter case: written as a stream, no file made.
    ASSERT_TRUE(TempFolder::MakeFolder("sub"));
    const auto before = Folder();
    for (const char* device : {"NUL", "nul", "sub\\NUL.csv"}) {
        const RunResult run = RunTool({"export", Friends(), "--out", device});
        EXPECT_EQ(run.status, 0) << device << run.err;
    }
    EXPECT_EQ(Folder(), before);
    (void)csv;
#else
    ASSERT_TRUE(TempFolder::MakeFolder("elsewhere"));
    ASSERT_EQ(::symlink("elsewhere/target.csv", "to-target"), 0);
    ASSERT_EQ(::symlink("to-target", "chain"), 0);  // a link of a link
    ASSERT_EQ(::symlink("elsewhere/made.csv", "dangling"), 0);
    TempFolder::Put("elsewhere/target.csv", "old");
    for (const char* link : {"to-target", "chain"}) {
        const RunResult run = RunTool({"export", Friends(), "--out", link});
        EXPECT_EQ(run.status, 0) << link << run.err;
        struct stat st;
        EXPECT_TRUE(::lstat(link, &st) == 0 && S_ISLNK(st.st_mode)) << link << ": still a link";
        EXPECT_EQ(TempFolder::Get("elsewhere/target.csv"), csv) << link;
        TempFolder::Put("elsewhere/target.csv", "old");
    }
    EXPECT_EQ(RunTool({"export", Friends(), "--out", "dangling"}).status, 0);
    EXPECT_EQ(TempFolder::Get("elsewhere/made.csv"), csv) << "a dangling link's target is made";
    // A device: written as a stream, and still the device.
    EXPECT_EQ(RunTool({"export", Friends(), "--out", "/dev/null"}).status, 0);
    struct stat null;
    EXPECT_TRUE(::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode));
    // A FIFO that a reader reads, and a link to it.
    ASSERT_EQ(::mkfifo("elsewhere/fifo", 0600), 0);
    ASSERT_EQ(::symlink("elsewhere/fifo", "fifo-link"), 0);
    for (const char* out : {"elsewhere/fifo", "fifo-link"}) {
        const int reader = ::open("elsewhere/fifo", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const RunResult run = RunTool({"export", Friends(), "--out", out});
        EXPECT_EQ(run.status, 0) << out << run.err;
        char got[256] = {};
        const ssize_t n = ::read(reader, got, sizeof got);
        ::close(reader);
        EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), csv) << out;
    }
    struct stat fifo;
    EXPECT_TRUE(::stat("elsewhere/fifo", &fifo) == 0 && S_ISFIFO(fifo.st_mode));
    // A socket takes no export.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/elsewhere/so", m_folder.Path().c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto before = Folder();
    const RunResult run = RunTool({"export", Friends(), "--out", "elsewhere/so"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvek-data: elsewhere/so: permission denied\n");
    EXPECT_EQ(Folder(), before);
    ::close(sock);
#endif
}

}  // namespace
