// The real tolvek.exe in its own process, started in a temporary folder and
// driven from outside through window messages; checked through its files
// after it has closed. The program's path is the first argument.
#include "e2e/program_windows.h"
#include "res/resource.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/keyboard.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

std::string g_programPath;
std::string g_toolPath;  // tolvek-data.exe

class RunningProgram {
public:
    // Starts the program and, unless told otherwise, waits for its main window.
    explicit RunningProgram(bool waitForMain = true) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        char folder[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, folder);
        std::string command = "\"" + g_programPath + "\"";
        m_started = CreateProcessA(g_programPath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder, &startup, &m_process) != FALSE;
        if (waitForMain)
            WaitForMain();
    }
    // The main window once it shows (null after 15 s).
    HWND WaitForMain() {
        m_main = WaitForWindow("Tolvek");
        return m_main;
    }
    // A message box of the program: captioned with the program's name.
    HWND WaitForMessageBox() { return WaitForWindow("tolvek"); }
    ~RunningProgram() {
        if (m_started && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 1);
        if (m_started) {
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }

    HWND Main() const { return m_main; }
    HWND Item(int id) const { return GetDlgItem(m_main, id); }

    void ChooseGroup(int index) {
        SendMessageA(Item(IDC_GROUP_COMBO), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(m_main, WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(Item(IDC_GROUP_COMBO)));
    }
    void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    // Types into the panel's edit for property `property` (the edits live on the panel's canvas).
    void Type(int property, const char* text) {
        const HWND edit = FindDescendant(m_main, IDC_FIELD_EDIT_FIRST + property);
        ASSERT_NE(edit, nullptr);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // The program's visible top-level window with this caption, once it is there (15 s at most).
    HWND WaitForWindow(const std::string& caption) const {
        return WaitForWindow([&caption](HWND window) { return TextOf(window) == caption; });
    }
    static bool WaitUntilGone(HWND window) {
        for (int i = 0; IsWindow(window) && IsWindowVisible(window) && i < 300; ++i)
            Sleep(50);
        return !IsWindow(window) || !IsWindowVisible(window);
    }
    // Clicks a main window button that opens a modal dialog, and finds the dialog. The click is posted:
    // sent, it would return only when the dialog has closed.
    HWND OpenDialog(int button, const std::string& caption) {
        PostMessageA(Item(button), BM_CLICK, 0, 0);
        return WaitForWindow(caption);
    }
    HWND OpenGroupManager() { return OpenDialog(IDC_GROUPS, "Добаление/Удаление групп"); }
    // Clicks a dialog's button that shows a message box, and answers the box with `answer`.
    bool ClickAndAnswer(HWND button, const std::string& boxCaption, int answer) {
        PostMessageA(button, BM_CLICK, 0, 0);
        const HWND box = WaitForWindow(boxCaption);
        if (!box)
            return false;
        SendMessageA(GetDlgItem(box, answer), BM_CLICK, 0, 0);
        return WaitUntilGone(box);
    }
    // Closes the window as the close box does and waits for the program to end.
    bool CloseAndWait() {
        PostMessageA(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return WaitForEnd();
    }
    bool WaitForEnd() { return WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0; }
    // Ends the program at once, as a crash or a power cut would: nothing of it runs on.
    void Kill() {
        TerminateProcess(m_process.hProcess, 9);
        WaitForSingleObject(m_process.hProcess, 30000);
    }

private:
    // A visible top-level window of the program that `match` accepts, waited for up to 15 s.
    HWND WaitForWindow(const std::function<bool(HWND)>& match) const {
        HWND found = nullptr;
        for (int i = 0; m_started && !found && i < 300; ++i) {
            found = FindTopWindow(m_process.dwProcessId, match);
            if (!found)
                Sleep(50);
        }
        return found;
    }

    PROCESS_INFORMATION m_process = {};
    bool m_started = false;
    HWND m_main = nullptr;
};

// Two groups, "Друзья" (two properties, one record) and "Work" (empty).
struct TwoGroups {
    std::string list = FileBytes().Int32(2).Int32(0).Str("Друзья").Str("Work").String();
    std::string friends = FileBytes()
                              .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                              .Int32(1).Str("Анна").Str("+7 495 123")
                              .Int32(140).Int32(90)
                              .String();
    std::string work = FileBytes().Int32(0).Int32(0).String();

    TwoGroups() {
        TempFolder::Put("fileconfig.ctrl", list);
        TempFolder::Put("Друзья", friends);
        TempFolder::Put("Work", work);
    }
};

TEST(EndToEnd, SwitchingGroupsAndClosingWritesTheFilesByteForByte) {
    TempFolder folder;
    TwoGroups files;
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        program.ChooseGroup(1);
        program.ChooseGroup(0);
        program.ChooseGroup(1);
        ASSERT_TRUE(program.CloseAndWait());
    }
    EXPECT_EQ(TempFolder::Get("Друзья"), files.friends);
    EXPECT_EQ(TempFolder::Get("Work"), files.work);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), FileBytes().Int32(2).Int32(1).Str("Друзья").Str("Work").String());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"Work", "fileconfig.ctrl", "Друзья"}));
}

TEST(EndToEnd, AddedAndTypedRecordIsSavedAcrossASwitchAndAtClose) {
    TempFolder folder;
    TwoGroups files;
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        program.Click(IDC_ADD_RECORD);
        program.Type(0, "Борис");
        program.Type(1, "555-01");
        program.ChooseGroup(1);
        program.ChooseGroup(0);
        program.Click(IDC_ADD_RECORD);
        program.Type(1, "x");
        ASSERT_TRUE(program.CloseAndWait());
    }
    const std::string expected = FileBytes()
                                     .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                                     .Int32(3)
                                     .Str("Анна").Str("+7 495 123")
                                     .Str("Борис").Str("555-01")
                                     .Str("New Record").Str("x")
                                     .Int32(140).Int32(90)
                                     .String();
    EXPECT_EQ(TempFolder::Get("Друзья"), expected);
    EXPECT_EQ(TempFolder::Get("Work"), files.work);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
}

// The open group's file is cut short: the program reports it at start-up in a
// box of its own, then starts anyway with every group in reach. The user
// switches to the healthy group, edits it and closes.
TEST(EndToEnd, CutOpenGroupAtStartUpIsReportedAndTheOtherGroupsStayInReach) {
    TempFolder folder;
    TwoGroups files;
    const std::string list = FileBytes().Int32(2).Int32(1).Str("Друзья").Str("Work").String();
    const std::string cutWork = files.work.substr(0, files.work.size() - 1);
    TempFolder::Put("fileconfig.ctrl", list);
    TempFolder::Put("Work", cutWork);
    {
        RunningProgram program(false);
        const HWND box = program.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << "no error box at start-up";
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), "An attempt was made to access an unnamed file past its end.");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_NE(program.WaitForMain(), nullptr) << "the main window did not appear";
        EXPECT_EQ(SendMessageA(program.Item(IDC_GROUP_COMBO), CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessageA(program.Item(IDC_GROUP_COMBO), CB_GETCURSEL, 0, 0), 1);
        program.ChooseGroup(0);
        program.Type(1, "8 800 555");
        ASSERT_TRUE(program.CloseAndWait());
    }
    const std::string edited = FileBytes()
                                   .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                                   .Int32(1).Str("Анна").Str("8 800 555")
                                   .Int32(140).Int32(90)
                                   .String();
    EXPECT_EQ(TempFolder::Get("Друзья"), edited);
    EXPECT_EQ(TempFolder::Get("Work"), cutWork);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);  // both named, the healthy one open
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"Work", "fileconfig.ctrl", "Друзья"}));
}

// The group manager on an empty data folder, driven from outside: a first
// group is made and renamed, a second one added, the first deleted.
TEST(EndToEnd, GroupManagerMakesRenamesAndDeletesGroupsOnAnEmptyFolder) {
    TempFolder folder;
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        const HWND manager = program.OpenGroupManager();
        ASSERT_NE(manager, nullptr) << "the group manager did not appear";
        const HWND list = GetDlgItem(manager, IDC_GROUP_LIST), name = GetDlgItem(manager, IDC_GROUP_NAME);

        SendMessageA(GetDlgItem(manager, IDC_ADD_GROUP), BM_CLICK, 0, 0);
        // The rename: into the name edit, a new name, and out again.
        SendMessageA(manager, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Дом"));
        SendMessageA(manager, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        // Renamed on disk already, the group list with it; the folder is held
        // while the program runs.
        ASSERT_EQ(TempFolder::Names(), (std::vector<std::string>{"fileconfig.ctrl", "fileconfig.lock", "Дом"}));
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), FileBytes().Int32(1).Int32(0).Str("Дом").String());
        SendMessageA(GetDlgItem(manager, IDC_ADD_GROUP), BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);

        SendMessageA(list, LB_SETCURSEL, 0, 0);
        SendMessageA(manager, WM_COMMAND, MAKEWPARAM(IDC_GROUP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ASSERT_TRUE(program.ClickAndAnswer(GetDlgItem(manager, IDC_DELETE_GROUP), "Подтверждение", IDYES));
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        SendMessageA(manager, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(RunningProgram::WaitUntilGone(manager));
        EXPECT_EQ(SendMessageA(program.Item(IDC_GROUP_COMBO), CB_GETCURSEL, 0, 0), 0);
        ASSERT_TRUE(program.CloseAndWait());
    }
    EXPECT_EQ(TempFolder::Get("New Group"), FileBytes().Int32(0).Int32(0).String());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), FileBytes().Int32(1).Int32(0).Str("New Group").String());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"New Group", "fileconfig.ctrl"}));
}

// Polls `done` for up to 15 s: what was posted to the program runs in its own time.
template <class Done>
bool WaitUntil(Done done) {
    for (int i = 0; i < 300; ++i) {
        if (done())
            return true;
        Sleep(50);
    }
    return done();
}

void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Ends a modal dialog of the program as Escape does, and waits until it has gone.
bool CloseDialog(HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return WaitUntil([&] { return !IsWindow(dialog); });
}

// The property editor on a group with a record: a property added, named by
// typing, moved up, given a value in the panel, and another property deleted.
TEST(EndToEnd, PropertyEditorChangesReachTheGroupFile) {
    TempFolder folder;
    TwoGroups files;
    const std::string typed = "Город";
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        HWND editor = program.OpenDialog(IDC_RECORD_PROPERTIES, "Свойства записи");
        ASSERT_NE(editor, nullptr) << "the property editor did not appear";
        Press(editor, IDC_ADD_PROPERTY);
        const HWND name = GetDlgItem(editor, IDC_PROPERTY_NAME);
        SendMessageA(name, EM_SETSEL, 0, -1);
        for (const char c : typed)
            PostMessageA(name, WM_CHAR, static_cast<unsigned char>(c), 1);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(name) == typed; })) << TextOf(name);
        Press(editor, IDC_PROPERTY_UP);
        ASSERT_TRUE(CloseDialog(editor));

        program.Type(1, "Москва");

        editor = program.OpenDialog(IDC_RECORD_PROPERTIES, "Свойства записи");
        ASSERT_NE(editor, nullptr) << "the property editor did not appear again";
        const HWND list = GetDlgItem(editor, IDC_PROPERTY_LIST);
        SendMessageA(list, LB_SETCURSEL, 2, 0);
        SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_PROPERTY_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ASSERT_EQ(TextOf(GetDlgItem(editor, IDC_PROPERTY_NAME)), "Телефон");
        PostMessageA(GetDlgItem(editor, IDC_DELETE_PROPERTY), BM_CLICK, 0, 0);
        const HWND question = program.WaitForWindow("tolvek");
        ASSERT_NE(question, nullptr) << "the question of Delete did not appear";
        Press(question, IDYES);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
        ASSERT_TRUE(CloseDialog(editor));
        ASSERT_TRUE(program.CloseAndWait());
    }
    // The new property carries the tag its slot held: none was ever read into it.
    const std::string expected = FileBytes()
                                     .Int32(2).Str("Имя").Int32(11).Str(typed).Int32(0)
                                     .Int32(1).Str("Анна").Str("Москва")
                                     .Int32(140).Int32(150)
                                     .String();
    EXPECT_EQ(TempFolder::Get("Друзья"), expected);
    EXPECT_EQ(TempFolder::Get("Work"), files.work);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
}

// Keys typed into the program's find window, from outside: they pass through
// the main window's modal loop, the find window's keyboard handling and the
// edit's own, as a person's typing does.
TEST(EndToEnd, RussianTypedInSmallLettersFindsTheRecordInCapitals) {
    TempFolder folder;
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(1).Int32(0).Str("Люди").String());
    const std::string people = FileBytes()
                                   .Int32(2).Str("Имя").Int32(0).Str("Город").Int32(0)
                                   .Int32(4)
                                   .Str("Анна").Str("Москва")
                                   .Str("Пётр").Str("Тверь")
                                   .Str("ИВАН").Str("Тула")
                                   .Str("Ольга").Str("Иркутск")
                                   .Int32(100).Int32(100)
                                   .String();
    TempFolder::Put("Люди", people);
    const auto selected = [](HWND list) {
        return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    };
    RunningProgram program;
    ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
    PostMessageA(program.Item(IDC_FIND_RECORD), BM_CLICK, 0, 0);
    const HWND find = program.WaitForWindow("Поиск записи");
    ASSERT_NE(find, nullptr) << "no find window";
    const HWND edit = GetDlgItem(find, IDC_FIND_TEXT);
    PostTyping(edit, "иван");
    std::string typed;
    for (int i = 0; i < 200 && typed != "иван"; ++i, Sleep(25))
        typed = TextOf(edit);
    EXPECT_EQ(typed, "иван");

    PostMessageA(GetDlgItem(find, IDC_FIND_NEXT), BM_CLICK, 0, 0);
    const HWND list = program.Item(IDC_RECORD_LIST);
    for (int i = 0; i < 200 && selected(list) < 0; ++i)
        Sleep(25);
    EXPECT_EQ(selected(list), 2);
    ASSERT_TRUE(program.CloseAndWait());
    EXPECT_EQ(TempFolder::Get("Люди"), people) << "a search changes no record";
}

// tolvek-data.exe run to its end in the current folder; its exit status (-1 when it did not start or end).
// Starts a program in the current folder, inheriting nothing.
PROCESS_INFORMATION Start(const std::string& program, const std::string& command) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = command;
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        process.hProcess = nullptr;
    return process;
}

PROCESS_INFORMATION StartTool(const std::string& arguments) {
    return Start(g_toolPath, "\"" + g_toolPath + "\" " + arguments);
}

// Waits for a started program and gives its exit status (-1 when it did not start or end).
int WaitForTool(PROCESS_INFORMATION& process) {
    if (!process.hProcess)
        return -1;
    DWORD status = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(status);
}

int RunToolInFolder(const std::string& arguments) {
    PROCESS_INFORMATION process = StartTool(arguments);
    return WaitForTool(process);
}

// Runs tolvek-data and gives its exit status and standard output, which the
// system's command interpreter puts in a file outside the data folder (a
// handle passed down would keep ctest waiting on whatever Wine process kept it).
int RunToolWithOutput(const std::string& arguments, std::string& output) {
    char temp[MAX_PATH], system[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetSystemDirectoryA(system, MAX_PATH);
    static int runs = 0;
    const std::string path = std::string(temp) + "tolvek-e2e-out-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++runs);
    const std::string cmd = std::string(system) + "\\cmd.exe";
    PROCESS_INFORMATION process =
        Start(cmd, "cmd.exe /c \"\"" + g_toolPath + "\" " + arguments + " > \"" + path + "\"\"");
    const int status = WaitForTool(process);
    output = TempFolder::Get(path.c_str()).value_or("");
    DeleteFileA(path.c_str());
    return status;
}

// What a crash left: `tolvek-data check` names each leftover with the command
// that mends it; each mend runs (an import's FILE is `importFile`) and works,
// and check finds the folder sound afterwards. Returns how many mends ran.
int MendWhatCheckNames(const std::string& importFile) {
    std::string report;
    const int status = RunToolWithOutput("check", report);
    if (status == 0)
        return 0;
    EXPECT_EQ(status, 2) << report;
    int mends = 0;
    for (size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = report.substr(at, end - at);
        const size_t command = line.find("tolvek-data ");
        if (command == std::string::npos) {
            continue;
        }
        std::string arguments = line.substr(command + 12);
        if (const size_t file = arguments.find(" FILE "); file != std::string::npos)
            arguments.replace(file + 1, 4, "\"" + importFile + "\"");
        EXPECT_EQ(RunToolInFolder(arguments), 0) << "the mend failed: " << arguments;
        ++mends;
    }
    EXPECT_GT(mends, 0) << "check names no mend: " << report;
    EXPECT_EQ(RunToolWithOutput("check", report), 0) << "after the mends: " << report;
    return mends;
}

const std::string kAddresses = "\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4,Street\r\n"  // "Gorod" in UTF-8
                               "\xD0\xA2\xD1\x83\xD0\xBB\xD0\xB0,\"Lenina, 1\"\r\n";

// A group imported by the tool before the program starts is one of its
// groups: shown, opened, and kept in the list and on disk when it closes.
TEST(ToolAndProgram, GroupImportedByTheToolIsOneOfTheProgramsGroups) {
    TempFolder folder;
    TwoGroups files;
    TempFolder::Put("in.csv", kAddresses);
    ASSERT_EQ(RunToolInFolder("import in.csv --group \"Адреса\""), 0);
    const std::string imported = FileBytes()
                                     .Int32(2).Str("Город").Int32(0).Str("Street").Int32(0)
                                     .Int32(1).Str("Тула").Str("Lenina, 1")
                                     .Int32(150).Int32(150)
                                     .String();
    ASSERT_EQ(TempFolder::Get("Адреса"), imported);
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        EXPECT_EQ(SendMessageA(program.Item(IDC_GROUP_COMBO), CB_GETCOUNT, 0, 0), 3);
        program.ChooseGroup(2);
        EXPECT_EQ(SendMessageA(program.Item(IDC_RECORD_LIST), LVM_GETITEMCOUNT, 0, 0), 1);
        program.ChooseGroup(0);
        ASSERT_TRUE(program.CloseAndWait());
    }
    EXPECT_EQ(TempFolder::Get("Адреса"), imported);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), FileBytes().Int32(3).Int32(0).Str("Друзья").Str("Work").Str("Адреса").String());
}

// The tool refuses to write into a folder that the running program holds,
// and changes nothing there.
TEST(ToolAndProgram, ImportWhileTheProgramRunsIsRefused) {
    TempFolder folder;
    TwoGroups files;
    TempFolder::Put("in.csv", kAddresses);
    RunningProgram program;
    ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
    EXPECT_EQ(RunToolInFolder("import in.csv --group New"), 1);
    EXPECT_FALSE(TempFolder::Get("New"));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
    ASSERT_TRUE(program.CloseAndWait());
}

// A group that a writer who could not see the program's hold adds while the
// program runs (its file, and its name at the end of the list, as the tool
// writes them) is still in the list after the program has changed its groups
// and closed: the main window's list writes keep names another program added.
TEST(ToolAndProgram, GroupAddedWhileTheProgramRunsStaysInTheList) {
    TempFolder folder;
    TwoGroups files;
    RunningProgram program;
    ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
    const std::string imported = FileBytes().Int32(1).Str("P").Int32(0).Int32(1).Str("v").Int32(150).String();
    TempFolder::Put("Imported", imported);
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(3).Int32(0).Str("Друзья").Str("Work").Str("Imported").String());

    const HWND manager = program.OpenDialog(IDC_GROUPS, "Добаление/Удаление групп");
    ASSERT_NE(manager, nullptr) << "the group manager did not appear";
    SendMessageA(GetDlgItem(manager, IDC_ADD_GROUP), BM_CLICK, 0, 0);
    SendMessageA(manager, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(RunningProgram::WaitUntilGone(manager));
    ASSERT_TRUE(program.CloseAndWait());

    const std::string list = TempFolder::Get("fileconfig.ctrl").value_or("");
    EXPECT_NE(list.find("Imported"), std::string::npos) << "the added group left the list";
    EXPECT_NE(list.find("New Group"), std::string::npos);
    EXPECT_EQ(TempFolder::Get("Imported"), imported);
}

// ---------------------------------------------------------------------------
// One program per data folder.

// A second start on a folder that a running program has open brings the
// running one forward, says so and ends without writing; the first keeps
// working. A start on another folder is not affected.
TEST(EndToEnd, SecondStartOnTheSameFolderEndsWithoutWritingAndTheFirstGoesOn) {
    TempFolder folder;
    TwoGroups files;
    RunningProgram first;
    ASSERT_NE(first.Main(), nullptr) << "the main window did not appear";
    {
        RunningProgram second(false);
        const HWND box = second.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << "the second start said nothing";
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)),
                  "Tolvek уже открыт с этой папкой данных: его окно выведено вперёд. Второй экземпляр "
                  "закрывается, ничего не изменив.");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(second.WaitForEnd()) << "the second start went on";
    }
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
    EXPECT_EQ(TempFolder::Get("Друзья"), files.friends);

    {
        TempFolder other;  // another folder: its own program
        RunningProgram elsewhere;
        EXPECT_NE(elsewhere.Main(), nullptr) << "a start on another folder was stopped";
        ASSERT_TRUE(elsewhere.CloseAndWait());
    }
    first.Type(1, "8 800 555");
    ASSERT_TRUE(first.CloseAndWait());
    EXPECT_EQ(TempFolder::Get("Друзья"), FileBytes()
                                             .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                                             .Int32(1).Str("Анна").Str("8 800 555")
                                             .Int32(140).Int32(90)
                                             .String());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"Work", "fileconfig.ctrl", "Друзья"}));
}

// The hold keeps one program per folder and never fails open: where it
// cannot be taken (a folder in the lock file's place), the program says so
// and ends without opening the folder, and the tool refuses to write.
TEST(EndToEnd, StartWhoseHoldCannotBeTakenSaysSoAndEnds) {
    TempFolder folder;
    TwoGroups files;
    CreateDirectoryA("fileconfig.lock", nullptr);
    {
        RunningProgram program(false);
        const HWND box = program.WaitForMessageBox();
        ASSERT_NE(box, nullptr) << "the start said nothing";
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)),
                  "Tolvek не может занять папку данных: файл fileconfig.lock в ней не удаётся создать или открыть "
                  "(на его месте папка, или в папку нельзя писать). Без этого другой экземпляр мог бы записать поверх "
                  "вашей работы, поэтому Tolvek закрывается, ничего не изменив.");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(program.WaitForEnd()) << "the start went on";
    }
    TempFolder::Put("in.csv", kAddresses);
    EXPECT_EQ(RunToolInFolder("import in.csv --group New"), 1);
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"Work", "fileconfig.ctrl", "fileconfig.lock\\", "in.csv",
                                                             "Друзья"}));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
    EXPECT_EQ(TempFolder::Get("Друзья"), files.friends);
}

// ---------------------------------------------------------------------------
// Crashes in the middle of group changes.

// The names of a group list file, read here byte by byte (names shorter than 255 bytes).
std::vector<std::string> ListedNames() {
    const std::string list = TempFolder::Get("fileconfig.ctrl").value_or("");
    std::vector<std::string> names;
    if (list.size() < 8)
        return names;
    const uint32_t count = static_cast<uint8_t>(list[0]) | static_cast<uint8_t>(list[1]) << 8;
    for (size_t at = 8; names.size() < count && at < list.size();) {
        const size_t length = static_cast<uint8_t>(list[at]);
        names.push_back(list.substr(at + 1, length));
        at += 1 + length;
    }
    return names;
}

// The program killed at a random moment of each group change, again and
// again; each time the next start must find every group's records under a
// name in the list, and no file of group data that the list does not name.
// TOLVEK_CRASH_ROUNDS sets the rounds per change (default 3).
TEST(EndToEnd, CrashesDuringGroupChangesLoseNoGroup) {
    const char* rounds = std::getenv("TOLVEK_CRASH_ROUNDS");
    const int perChange = rounds ? std::atoi(rounds) : 3;
    const GroupFileData alpha = GridGroup(2, 40), beta = GridGroup(3, 60, MixedValues(7));
    enum Change { kRename, kCaseRename, kAdd, kDelete };
    const char* names[] = {"rename", "case rename", "add", "delete"};
    unsigned seed = 20261218;
    int survived[4] = {}, caughtMidway[4] = {}, mended[4] = {};
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (const Change change : {kRename, kCaseRename, kAdd, kDelete}) {
        for (int round = 0; round < perChange; ++round) {
            SCOPED_TRACE(std::string(names[change]) + " round " + std::to_string(round));
            const int failuresBefore = result.total_part_count();  // a round that lost something adds to them
            TempFolder folder;
            TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Alpha", "Beta"}));
            TempFolder::Put("Alpha", alpha.Bytes());
            TempFolder::Put("Beta", beta.Bytes());
            seed = seed * 1103515245u + 12345u;
            const DWORD delay = (seed >> 16) % 40;
            {
                RunningProgram program;
                ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
                const HWND manager = program.OpenGroupManager();
                ASSERT_NE(manager, nullptr) << "the group manager did not appear";
                const HWND list = GetDlgItem(manager, IDC_GROUP_LIST), name = GetDlgItem(manager, IDC_GROUP_NAME);
                const int chosen = change == kDelete ? 0 : 1;
                SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
                SendMessageA(manager, WM_COMMAND, MAKEWPARAM(IDC_GROUP_LIST, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(list));
                if (change == kRename || change == kCaseRename) {
                    SendMessageA(manager, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
                    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(change == kRename ? "Gamma" : "BETA"));
                    PostMessageA(manager, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
                } else if (change == kAdd) {
                    PostMessageA(GetDlgItem(manager, IDC_ADD_GROUP), BM_CLICK, 0, 0);
                } else {
                    ASSERT_TRUE(program.ClickAndAnswer(GetDlgItem(manager, IDC_DELETE_GROUP), "Подтверждение", IDYES));
                }
                Sleep(delay);
                program.Kill();
            }
            // Killed in the middle of a write: a rename's note, its passage or a save's temporary file is left.
            for (const std::string& file : TempFolder::Names())
                if (file == "fileconfig.rename" || file.rfind("~t", 0) == 0) {
                    ++caughtMidway[change];
                    break;
                }
            {
                RunningProgram next;
                ASSERT_NE(next.Main(), nullptr) << "the next start did not show its window";
                ASSERT_TRUE(next.CloseAndWait());
            }
            std::vector<std::string> listed = ListedNames();
            const auto reachable = [&](const GroupFileData& group) {
                for (const std::string& n : listed)
                    if (TempFolder::Get(n.c_str()) == group.Bytes())
                        return true;
                return false;
            };
            EXPECT_TRUE(reachable(beta)) << "Beta's records are lost";
            if (change != kDelete) {
                EXPECT_TRUE(reachable(alpha)) << "Alpha's records are lost";
            }
            // A delete writes the list first: a kill before the file goes leaves it unlisted, which check mends.
            TempFolder::Put("..\\mend.csv", "a\r\n1\r\n");
            mended[change] += MendWhatCheckNames("..\\mend.csv") > 0;
            listed = ListedNames();
            // Names as the file system compares them: letter case aside. The
            // next start swept what a killed save left (`~tv...`).
            for (const std::string& file : TempFolder::Names()) {
                const bool own = file == "fileconfig.ctrl";
                const bool inList = std::any_of(listed.begin(), listed.end(),
                                                [&](const std::string& n) { return _stricmp(n.c_str(), file.c_str()) == 0; });
                EXPECT_TRUE(own || inList) << "a file that no list names: " << file;
            }
            survived[change] += result.total_part_count() == failuresBefore;
        }
    }
    std::printf("[ CRASHES  ] killed %d times per change, 0-39 ms after it began; rounds that lost nothing "
                "(of them killed in the middle of a write; of them left what check mended): rename %d (%d; %d), "
                "case rename %d (%d; %d), add %d (%d; %d), delete %d (%d; %d)\n",
                perChange, survived[kRename], caughtMidway[kRename], mended[kRename], survived[kCaseRename],
                caughtMidway[kCaseRename], mended[kCaseRename], survived[kAdd], caughtMidway[kAdd], mended[kAdd],
                survived[kDelete], caughtMidway[kDelete], mended[kDelete]);
}

// tolvek-data killed at a random moment of an import, again and again: it
// adds a group in the main window's order (the list, then the file), so each
// kill leaves the folder as it was, the group whole, or the group listed
// without its file, which check names with the import that mends it. The
// other groups are never touched. TOLVEK_CRASH_ROUNDS sets the rounds (default 3).
TEST(ToolAndProgram, KillsDuringAnImportLeaveOnlyWhatCheckMends) {
    const char* rounds = std::getenv("TOLVEK_CRASH_ROUNDS");
    const int count = rounds ? std::atoi(rounds) : 3;
    const GroupFileData alpha = GridGroup(2, 40), beta = GridGroup(3, 60, MixedValues(7));
    // A full group's CSV, 5000 records of 30 fields: an import whose writes take long enough to be cut.
    constexpr int kProperties = 30, kRecords = 5000;
    std::string csv;
    for (int c = 0; c < kProperties; ++c)
        csv += "p" + std::to_string(c) + (c == kProperties - 1 ? "\r\n" : ",");
    for (int r = 0; r < kRecords; ++r)
        for (int c = 0; c < kProperties; ++c)
            csv += "value " + std::to_string(r * kProperties + c) + (c == kProperties - 1 ? "\r\n" : ",");
    TempFolder outside;
    TempFolder::Put("big.csv", csv);
    const std::string source = TempFolder::FullPath("big.csv");
    // How long a whole import takes here; the kills fall within that time.
    DWORD whole = 0;
    std::string imported;
    {
        TempFolder folder;
        const DWORD start = GetTickCount();
        ASSERT_EQ(RunToolInFolder("import \"" + source + "\" --group Imported"), 0);
        whole = GetTickCount() - start + 1;
        imported = TempFolder::Get("Imported").value_or("");
    }
    unsigned seed = 20261218;
    int untouched = 0, complete = 0, mended = 0;
    for (int round = 0; round < count; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Alpha", "Beta"}));
        TempFolder::Put("Alpha", alpha.Bytes());
        TempFolder::Put("Beta", beta.Bytes());
        seed = seed * 1103515245u + 12345u;
        PROCESS_INFORMATION tool = StartTool("import \"" + source + "\" --group Imported");
        ASSERT_NE(tool.hProcess, nullptr);
        // The writes come last: the kills fall in the later half of the run and a little beyond it.
        Sleep(whole / 2 + (seed >> 16) % (whole * 6 / 10 + 1));
        TerminateProcess(tool.hProcess, 9);
        WaitForTool(tool);
        EXPECT_EQ(TempFolder::Get("Alpha"), alpha.Bytes());
        EXPECT_EQ(TempFolder::Get("Beta"), beta.Bytes());
        const std::vector<std::string> before = ListedNames();
        const bool listed = before.size() == 3, file = TempFolder::Get("Imported").has_value();
        EXPECT_FALSE(file && !listed) << "a group file that no list names";
        if (MendWhatCheckNames(source) > 0)
            ++mended;
        else if (listed)
            ++complete;
        else
            ++untouched;
        const std::vector<std::string> after = ListedNames();
        EXPECT_EQ(after.size(), before.size());
        if (after.size() == 3) {
            const std::string got = TempFolder::Get("Imported").value_or("");
            EXPECT_TRUE(got == imported) << "the imported group differs: " << got.size() << " bytes, not "
                                         << imported.size() << "; first difference at "
                                         << std::mismatch(got.begin(), got.end(), imported.begin(), imported.end()).first - got.begin();
        }
    }
    std::printf("[ CRASHES  ] tolvek-data killed %d times 50-110%% into an import of %lu ms: left untouched %d, "
                "the group whole %d, the group listed without its file, mended by check's import %d\n",
                count, static_cast<unsigned long>(whole - 1), untouched,
                complete, mended);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_tests PATH_OF_TOLVEK_EXE PATH_OF_TOLVEK_DATA_EXE\n");
        return 2;
    }
    g_programPath = WindowsPath(argv[1]);
    g_toolPath = WindowsPath(argv[2]);
    return RUN_ALL_TESTS();
}
