#pragma once
// Windows only: the real main window, created from its template in the
// current folder (a TempFolder), for tests that drive it with real messages.
#ifdef _WIN32
#include "framework/win32/message_filter.h"
#include "res/resource.h"
#include "ui/main/main_dlg.h"

#include <commctrl.h>

#include <memory>
#include <string>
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

// The main window as a modeless dialog: OnInitDialog has run when Open
// returns. Close destroys it, which runs the shut-down save.
class MainWindow {
public:
    MainWindow() { InitControlsOnce(); }
    ~MainWindow() { Close(); }

    CMainDlg& Open() {
        m_dialog = std::make_unique<CMainDlg>();
        m_dialog->Create(IDD_MAIN_DIALOG);
        return *m_dialog;
    }
    void Close() {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
    }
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
    std::unique_ptr<CMainDlg> m_dialog;
};

// Sets panel edit `field`'s whole text to `text` at once, as a paste does (EN_CHANGE follows).
// Typing key by key through a modal loop: support/keyboard.h.
inline void TypeIntoField(CMainDlg& dlg, int field, const std::string& text) {
    ::SendMessageA(dlg.Panel().m_edits[field].GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
#endif
