#pragma once
// Windows only: the real main window, created from its template in the
// current folder (a TempFolder), for tests that drive it with real messages.
#ifdef _WIN32
#include "framework/win32/dialog.h"
#include "framework/win32/message_filter.h"
#include "res/resource.h"
#include "ui/main/main_dlg.h"
#include "ui/main/window_place.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the program sets up at its start: the common controls the templates
// use and the message filter of the modal loops; once per test program.
inline void InitControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        InstallMessageFilter();
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

// A window's text and its class name, as the ANSI calls give them.
inline std::string TextOf(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}
inline std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The main window run the way the program runs it: modally, in the system's
// own modal loop, with the message filter and the dialog manager's keyboard
// handling. The loop runs on a fiber of its own, so that a test reads as a
// sequence: Open returns once the loop has started (OnInitDialog has run);
// the test's messages sent meanwhile are handled at once, and Pump lets the
// loop run until nothing is left for it to do (posted keys, paints). Close
// ends the loop as the close box does; the window is destroyed (the shut-down
// save) and DoModal has returned when it returns.
class MainWindow {
public:
    MainWindow() { InitControlsOnce(); }
    ~MainWindow() {
        Close();
        if (m_loop)
            ::DeleteFiber(m_loop);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The window opens at its template's size unless `keepPlace`: then where
    // the last one that this test closed left it.
    CMainDlg& Open(bool keepPlace = false) {
        Close();
        if (!keepPlace)
            ::RegDeleteKeyA(HKEY_CURRENT_USER, kWindowPlaceKey);
        if (m_loop)
            ::DeleteFiber(m_loop);
        m_ended = false;
        m_dialog = std::make_unique<CMainDlg>();
        m_test = TestFiber();
        m_previousHook = SetModalDialogHook([this](CDialog& dialog) {
            if (&dialog != m_dialog.get())
                return;
            SetModalDialogHook(m_previousHook);
            ::SwitchToFiber(m_test);  // the loop runs on; the test goes on
        });
        m_loop = ::CreateFiber(0, &RunLoop, this);
        ::SwitchToFiber(m_loop);
        return *m_dialog;
    }
    // Lets the modal loop handle what waits for it, until its queue is empty.
    void Pump() {
        if (!Running())
            return;
        s_pumping = this;
        ::SetTimer(nullptr, 0, 0, &BackToTest);
        ::SwitchToFiber(m_loop);
    }
    // Ends the modal loop as the close box does (IDCANCEL) and waits until DoModal returns.
    void Close() {
        if (!Running())
            return;
        ::PostMessageA(m_dialog->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        while (Running())
            ::SwitchToFiber(m_loop);
    }
    bool Running() const { return m_loop && !m_ended; }
    // What DoModal returned, once the loop has ended.
    INT_PTR Result() const { return m_result; }

    CMainDlg& operator*() { return *m_dialog; }
    CMainDlg* operator->() { return m_dialog.get(); }
    HWND Item(int id) const { return ::GetDlgItem(m_dialog->GetSafeHwnd(), id); }

    // Chooses combo box item `index` the way a user does: the selection, then CBN_SELENDOK.
    void ChooseGroup(int index) {
        ::SendMessageA(Item(IDC_GROUP_COMBO), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(m_dialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(Item(IDC_GROUP_COMBO)));
    }
    void Click(int id) { ::SendMessageA(Item(id), BM_CLICK, 0, 0); }

    // What the group combo box shows: its items and its selection (-1: none).
    std::vector<std::string> ComboItems() const {
        std::vector<std::string> items;
        const HWND combo = Item(IDC_GROUP_COMBO);
        const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[512] = {};
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    int ComboSelection() const { return static_cast<int>(::SendMessageA(Item(IDC_GROUP_COMBO), CB_GETCURSEL, 0, 0)); }
    // The record list's columns, read from its header.
    int ListColumnCount() const {
        const auto header = reinterpret_cast<HWND>(::SendMessageA(Item(IDC_RECORD_LIST), LVM_GETHEADER, 0, 0));
        return static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    }

private:
    static LPVOID TestFiber() {
        static const LPVOID fiber = ::ConvertThreadToFiber(nullptr);
        return fiber;
    }
    static void CALLBACK RunLoop(LPVOID parameter) {
        auto* self = static_cast<MainWindow*>(parameter);
        self->m_result = self->m_dialog->DoModal();
        self->m_ended = true;
        for (;;)
            ::SwitchToFiber(self->m_test);  // a fiber's function must never return
    }
    static void CALLBACK BackToTest(HWND, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(nullptr, timer);
        if (MainWindow* self = std::exchange(s_pumping, nullptr))
            ::SwitchToFiber(self->m_test);
    }

    static inline MainWindow* s_pumping = nullptr;
    std::unique_ptr<CMainDlg> m_dialog;
    LPVOID m_test = nullptr;
    LPVOID m_loop = nullptr;
    bool m_ended = false;
    INT_PTR m_result = 0;
    ModalDialogHook m_previousHook;
};

// Sets panel edit `field`'s whole text to `text` at once, as a paste does (EN_CHANGE follows).
// Typing key by key through a modal loop: support/keyboard.h.
inline void TypeIntoField(CMainDlg& dlg, int field, const std::string& text) {
    ::SendMessageA(dlg.Panel().m_edits[field].GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
#endif
