#include "ui/main/main_app.h"

#include "framework/win32/message_box.h"
#include "storage/folder_hold.h"
#include "ui/main/main_dlg.h"

#include <commctrl.h>

#include <memory>

CMainApp theApp;

namespace {

constexpr char kAlreadyOpenText[] =
    "Tolvek уже открыт с этой папкой данных: его окно выведено вперёд. Второй экземпляр закрывается, ничего не "
    "изменив.";
constexpr char kHeldByToolText[] =
    "Папку данных сейчас изменяет программа tolvek-data. Запустите Tolvek, когда она закончит работу.";
constexpr char kNoHoldText[] =
    "Tolvek не может занять папку данных: файл fileconfig.lock в ней не удаётся создать или открыть (на его месте "
    "папка, или в папку нельзя писать). Без этого другой экземпляр мог бы записать поверх вашей работы, поэтому Tolvek "
    "закрывается, ничего не изменив.";
constexpr char kMainWindowTitle[] = "Tolvek";

struct MainWindowSearch {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MainWindowSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char title[16] = {};
    ::GetWindowTextA(window, title, sizeof title);
    if (process != search->process || !::IsWindowVisible(window) || lstrcmpA(title, kMainWindowTitle) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The visible main window of process `processId`, or null.
HWND MainWindowOf(unsigned long processId) {
    MainWindowSearch search{static_cast<DWORD>(processId)};
    ::EnumWindows(&MatchMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One program per data folder. A second start on a folder that a running
// program holds brings that program's window to the front, says so and ends
// without writing anything. A folder whose hold cannot be taken at all (a
// folder in the lock file's place, a folder nobody may write) is not opened:
// without the hold nothing keeps a second program from writing over this one's work.
bool TakeDataFolder(CFileLock& hold) {
    const CFileLock::Result taken = TakeFolderHold(hold, "tolvek", ::GetCurrentProcessId());
    if (taken == CFileLock::taken)
        return true;
    if (taken == CFileLock::failed) {
        ShowMessageBox(nullptr, kNoHoldText, AfxGetAppName(), MB_OK | MB_ICONSTOP);
        return false;
    }
    FolderHolder holder;
    IsFolderHeld(&holder);
    if (holder.program == "tolvek-data") {
        ShowMessageBox(nullptr, kHeldByToolText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (const HWND running = MainWindowOf(holder.processId)) {
        if (::IsIconic(running))
            ::ShowWindow(running, SW_RESTORE);
        ::SetForegroundWindow(running);
    }
    ShowMessageBox(nullptr, kAlreadyOpenText, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
    return false;
}

}  // namespace

BOOL CMainApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    CFileLock hold;
    if (!TakeDataFolder(hold))
        return FALSE;
    // The main window holds the whole record store (150,000 value slots): it
    // lives on the heap, not on the stack.
    const auto dialog = std::make_unique<CMainDlg>();
    m_pMainWnd = dialog.get();
    dialog->DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
