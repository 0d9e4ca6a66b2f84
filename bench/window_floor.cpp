// The whole-window floor of the window benchmarks: the window the program
// must show, made the plainest way, with no program logic and nothing of the
// program's code. The main window's template with every control; the data
// folder held and the group list read (the combo box filled from it); the
// record panel and its canvas as two nested child dialogs from their
// templates; a label and an edit per property made with CreateWindowEx and
// WM_SETFONT; a plain static for the link label; the open group (the group
// file "Big" in the current folder) read whole and decoded by the floors'
// own codec into a list made and filled as the list-only floor does, row 0
// highlighted and its values in the edits; the progress bar told each new
// position, as the program must. window_bench drives it from outside:
//   kSwitch (wParam: 0 "Big", 1 "Big2")  save the open group, re-create the
//       list, rename the labels and set the edits, load the other group;
//   the button "Свойства записи..."      opens the property editor from its
//       template (its list box holding the properties, the first one's name
//       in its edit), whose "Выше" and "Ниже" move the chosen property as
//       the program's do: its column, its values in every record, its label
//       and edit, and the editor's two entries (taken out and put back,
//       with the box's redraw off meanwhile).
// Started with --empty it shows only a bare dialog of the main window's size:
// the base of the memory measure.
#include "bench/floor_window.h"
#include "bench/window_bench.h"

#include <algorithm>
#include <cstring>

using namespace floor_window;

namespace {

struct WindowFloor : FloorWindow {
    HWND labels[floor_codec::kMaxProperties] = {};
    HWND edits[floor_codec::kMaxProperties] = {};
    int pairs = 0;
    HWND editor = nullptr;  // the property editor while it is open
    int chosen = 0;         // the property its buttons act on

    void ShowValue(int i) { ::SetWindowTextA(edits[i], Value(0, i).c_str()); }

    // One pair per property: the pairs there are renamed, the difference made
    // or destroyed; row 0's values in the edits.
    void ShowPairs() {
        const int count = group.properties;
        for (; pairs > count; --pairs) {
            ::DestroyWindow(labels[pairs - 1]);
            ::DestroyWindow(edits[pairs - 1]);
        }
        for (int i = 0; i < pairs; ++i)
            ::SetWindowTextA(labels[i], std::string(group.names[i]).c_str());
        for (; pairs < count; ++pairs) {
            const int top = 2 * kFieldHeight * pairs;
            labels[pairs] = ::CreateWindowExA(0, "STATIC", std::string(group.names[pairs]).c_str(),
                                              WS_CHILD | WS_VISIBLE, kFieldLeft, top, kFieldWidth, kFieldHeight,
                                              canvas, reinterpret_cast<HMENU>(IDC_FIELD_LABEL), nullptr, nullptr);
            ::SendMessageA(labels[pairs], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            edits[pairs] = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                             kFieldLeft, top + kFieldHeight, kFieldWidth, kFieldHeight, canvas,
                                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_FIELD_EDIT_FIRST + pairs)),
                                             nullptr, nullptr);
            ::SendMessageA(edits[pairs], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        for (int i = 0; i < pairs; ++i)
            ShowValue(i);
    }

    void Load(int index, HWND old = nullptr) {
        LoadHidden(index, 0, old);
        ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowPairs();
        ChooseInCombo(index);
        ::ShowWindow(list, SW_SHOWNA);
    }

    void Start(HWND window) {
        Load(Open(window, "Tolvek window floor", &NoProc, &NoProc, 0), ::GetDlgItem(window, floor_group::kListId));
        Finish();
    }

    void Switch(int index) {
        Save();
        Load(index);
    }

    // The editor's list box holds the properties; the first one's name stands
    // in its edit, and the buttons act on it until another is chosen. The
    // editor stands centred over the main window.
    void StartEditor(HWND window) {
        editor = window;
        chosen = 0;
        for (int i = 0; i < group.properties; ++i)
            ::SendDlgItemMessageA(editor, IDC_PROPERTY_LIST, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(std::string(group.names[i]).c_str()));
        if (group.properties > 0)
            ::SetDlgItemTextA(editor, IDC_PROPERTY_NAME, std::string(group.names[0]).c_str());
        RECT over{}, box{};
        ::GetWindowRect(dialog, &over);
        ::GetWindowRect(editor, &box);
        ::SetWindowPos(editor, nullptr, (over.left + over.right - (box.right - box.left)) / 2,
                       (over.top + over.bottom - (box.bottom - box.top)) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The chosen property moves to `to`, next to it: the two properties'
    // columns, values, labels and edits, and the editor's two entries, each
    // taken out and put back. The box's redraw is off meanwhile: under Wine
    // each change with it on redraws the box's scroll bar at once (the four
    // changes 12.7-21.1 ms in 18 moves, against 3.3-5.8 ms with it off and
    // on again; with the editor's redraw off around them instead 0.7-2.6 ms,
    // but its paint after it took that back: 42.1 ms against 39.5 ms a move
    // until painted and idle, means of 15 and 12, load average 2.4-4.0).
    void MoveChosen(int to) {
        const int first = std::min(chosen, to);
        if (to < 0 || !ExchangeColumns(first))
            return;
        const HWND box = ::GetDlgItem(editor, IDC_PROPERTY_LIST);
        ::SendMessageA(box, WM_SETREDRAW, FALSE, 0);
        ::SendMessageA(box, LB_DELETESTRING, static_cast<WPARAM>(first), 0);
        ::SendMessageA(box, LB_DELETESTRING, static_cast<WPARAM>(first), 0);
        for (const int i : {first, first + 1}) {
            const std::string name(group.names[i]);
            ::SendMessageA(box, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.c_str()));
        }
        ::SendMessageA(box, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(box, nullptr, TRUE);
        ::SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
        for (const int i : {first, first + 1}) {
            ::SetWindowTextA(labels[i], std::string(group.names[i]).c_str());
            ShowValue(i);
        }
        chosen = to;
    }

    static INT_PTR CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam);
};

INT_PTR CALLBACK WindowFloor::EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<WindowFloor*>(::GetWindowLongPtrA(editor, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(editor, DWLP_USER, lParam);
        reinterpret_cast<WindowFloor*>(lParam)->StartEditor(editor);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PROPERTY_DOWN) {
            floor->MoveChosen(floor->chosen + 1);
        } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PROPERTY_UP) {
            floor->MoveChosen(floor->chosen - 1);
        } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            floor->editor = nullptr;
            ::EndDialog(editor, 0);
        } else {
            return FALSE;
        }
        return TRUE;
    case WM_CLOSE:
        floor->editor = nullptr;
        ::EndDialog(editor, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<WindowFloor*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<WindowFloor*>(lParam)->Start(dialog);
        return TRUE;
    case kSwitch:
        floor->Switch(static_cast<int>(wParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_RECORD_PROPERTIES || HIWORD(wParam) != BN_CLICKED || floor->editor)
            return FALSE;
        ::DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_RECORD_TYPE), dialog, &WindowFloor::EditorProc,
                          reinterpret_cast<LPARAM>(floor));
        return TRUE;
    default:
        return floor_group::AnswerCommon(dialog, floor, message, lParam);
    }
}

INT_PTR CALLBACK EmptyProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        ::EndDialog(dialog, 0);
    return message == WM_INITDIALOG || message == WM_CLOSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (std::strstr(commandLine, "--empty")) {
        const std::vector<WORD> bare = floor_group::BareTemplate(L"Tolvek empty");
        ::DialogBoxIndirectParamA(instance, reinterpret_cast<const DLGTEMPLATE*>(bare.data()), nullptr, &EmptyProc, 0);
        return 0;
    }
    WindowFloor floor;
    ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), nullptr, &FloorProc,
                      reinterpret_cast<LPARAM>(&floor));
    return 0;
}
