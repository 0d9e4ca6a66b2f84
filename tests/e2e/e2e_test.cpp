// The real tolvek.exe in its own process, started in a temporary folder and
// driven from outside through window messages; checked through its files
// after it has closed. The program's path is the first argument.
#include "res/resource.h"
#include "support/file_bytes.h"
#include "support/keyboard.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

std::string g_programPath;

// A Unix path (as ctest passes it) becomes the Wine drive path Z:\...
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

class RunningProgram {
public:
    RunningProgram() {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        char folder[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, folder);
        std::string command = "\"" + g_programPath + "\"";
        m_started = CreateProcessA(g_programPath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder, &startup, &m_process) != FALSE;
        for (int i = 0; m_started && !m_main && i < 300; ++i) {
            EnumWindows(&FindMain, reinterpret_cast<LPARAM>(this));
            if (!m_main)
                Sleep(50);
        }
    }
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
        HWND edit = nullptr;
        FindDescendant(m_main, IDC_FIELD_EDIT_FIRST + property, edit);
        ASSERT_NE(edit, nullptr);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // The program's top-level window of this class and title, once it is there.
    HWND WaitForWindow(const char* className, const char* title) const {
        for (int i = 0; i < 300; ++i) {
            for (HWND w = FindWindowExA(nullptr, nullptr, className, title); w;
                 w = FindWindowExA(nullptr, w, className, title)) {
                DWORD process = 0;
                GetWindowThreadProcessId(w, &process);
                if (process == m_process.dwProcessId)
                    return w;
            }
            Sleep(50);
        }
        return nullptr;
    }
    // Closes the window as the close box does and waits for the program to end.
    bool CloseAndWait() {
        PostMessageA(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0;
    }

private:
    static BOOL CALLBACK FindMain(HWND hWnd, LPARAM param) {
        auto* self = reinterpret_cast<RunningProgram*>(param);
        DWORD process = 0;
        GetWindowThreadProcessId(hWnd, &process);
        char title[64] = {};
        GetWindowTextA(hWnd, title, sizeof title);
        if (process == self->m_process.dwProcessId && std::string(title) == "Tolvek" && IsWindowVisible(hWnd)) {
            self->m_main = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void FindDescendant(HWND parent, int id, HWND& found) {
        for (HWND child = GetWindow(parent, GW_CHILD); child && !found; child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == id && !(GetWindowLongPtrA(child, GWL_STYLE) & WS_POPUP))
                found = child;
            else
                FindDescendant(child, id, found);
        }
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
    const HWND find = program.WaitForWindow("#32770", "Поиск записи");
    ASSERT_NE(find, nullptr) << "no find window";
    const HWND edit = GetDlgItem(find, IDC_FIND_TEXT);
    PostTyping(edit, "иван");
    std::string typed;
    for (int i = 0; i < 200 && typed != "иван"; ++i, Sleep(25)) {
        char text[64] = {};  // another process's edit answers only WM_GETTEXT
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        typed = text;
    }
    EXPECT_EQ(typed, "иван");

    PostMessageA(GetDlgItem(find, IDC_FIND_NEXT), BM_CLICK, 0, 0);
    const HWND list = program.Item(IDC_RECORD_LIST);
    for (int i = 0; i < 200 && selected(list) < 0; ++i)
        Sleep(25);
    EXPECT_EQ(selected(list), 2);
    ASSERT_TRUE(program.CloseAndWait());
    EXPECT_EQ(TempFolder::Get("Люди"), people) << "a search changes no record";
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_tests PATH_OF_TOLVEK_EXE\n");
        return 2;
    }
    g_programPath = WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
