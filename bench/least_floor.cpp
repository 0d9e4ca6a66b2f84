// The least-work floor of the window benchmarks: the same window as the
// whole-window floor, ready for the same input, made with the least platform
// work found, and nothing of the program's code:
// - the record list is re-created as a virtual list (LVS_OWNERDATA): one
//   LVM_SETITEMCOUNT in place of an item inserted per record; it asks for
//   the texts of the rows it shows (LVN_GETDISPINFO) and for the row that
//   typed letters reach (LVN_ODFINDITEM, type-ahead), and keeps the
//   highlight itself; it is filled while it is hidden, its redraw off only
//   while its columns go in;
// - the panel's labels and edits are made as they come into view (a load, a
//   scroll bar, the wheel, a field brought into view as it takes the focus),
//   and an edit also when Tab or Shift+Tab is about to reach it (the next or
//   the one before the focused field; from outside the panel the first or
//   the last); each is made with its text given at its creation, and an edit
//   in its place in the tab order. So every field is reachable by Tab and
//   Shift+Tab one after another, by the wheel and by the scroll bar, and
//   each window is made within the message that reaches it: keys typed ahead
//   go where they would go had every pair been there;
// - the window runs its own message loop (a modeless main window): Tab is
//   seen there before the dialog manager moves the focus, and the wheel over
//   the panel goes to the panel from there, with no message hook.
// The panel shows the list's highlighted record, and a value typed into a
// field goes into it. window_bench drives it with kSwitch (wParam: the group
// to open, 0 "Big", 1 "Big2"): save the open group and load the other.
#include "bench/floor_window.h"
#include "bench/window_bench.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace floor_window;

namespace {

constexpr int kFieldPitch = 2 * kFieldHeight;  // a label and its edit
constexpr int kMaxScroll = 100;

struct LeastFloor : FloorWindow {
    HWND labels[floor_codec::kMaxProperties] = {};
    HWND edits[floor_codec::kMaxProperties] = {};
    int row = 0;         // the record the panel shows
    int wheel = 0;       // the wheel's turn not yet scrolled
    int placed = 0;      // how far the canvas stands above the panel's top
    bool setting = false;  // while the floor itself sets a field's text

    int Pairs() const { return group.properties; }
    int ClientHeight() const {
        RECT client{};
        ::GetClientRect(panel, &client);
        return client.bottom;
    }
    // Pixels per scroll position, in single precision: (the pairs' height - the panel's) / 100.
    float Factor() const { return static_cast<float>((kFieldPitch * Pairs() + kFieldHeight - kPanelHeight) * 0.01); }
    int Offset(int position) const { return static_cast<int>(static_cast<double>(position) * Factor()); }
    int Position() const { return ::GetScrollPos(panel, SB_VERT); }

    // Label i made, with its name.
    void MakeLabel(int i) {
        if (i < 0 || i >= Pairs() || labels[i])
            return;
        labels[i] = ::CreateWindowExA(0, "STATIC", std::string(group.names[i]).c_str(), WS_CHILD | WS_VISIBLE,
                                      kFieldLeft, kFieldPitch * i, kFieldWidth, kFieldHeight, canvas,
                                      reinterpret_cast<HMENU>(IDC_FIELD_LABEL), nullptr, nullptr);
        ::SendMessageA(labels[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    // Edit i made, with its value, in its place in the tab order: a new
    // window goes last, so one made before a later edit goes right after the
    // edit before it (or first).
    void MakeEdit(int i) {
        if (i < 0 || i >= Pairs() || edits[i])
            return;
        setting = true;
        edits[i] = ::CreateWindowExA(0, "EDIT", Value(row, i).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                     kFieldLeft, kFieldPitch * i + kFieldHeight, kFieldWidth, kFieldHeight, canvas,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_FIELD_EDIT_FIRST + i)), nullptr,
                                     nullptr);
        ::SendMessageA(edits[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        setting = false;
        if (std::none_of(edits + i + 1, edits + floor_codec::kMaxProperties, [](HWND edit) { return edit != nullptr; }))
            return;
        HWND after = HWND_TOP;
        for (int j = i - 1; j >= 0 && after == HWND_TOP; --j)
            after = edits[j] ? edits[j] : HWND_TOP;
        ::SetWindowPos(edits[i], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // The labels and edits that the view shows at scroll position `position`.
    void MakeInView(int position) {
        const int top = Factor() >= 0 ? Offset(position) : 0, bottom = top + ClientHeight();
        for (int i = top / kFieldPitch; i < Pairs() && kFieldPitch * i < bottom; ++i) {
            if (kFieldPitch * i + kFieldHeight > top)
                MakeLabel(i);
            if (kFieldPitch * i + kFieldHeight < bottom)
                MakeEdit(i);
        }
    }

    // Tab or Shift+Tab is about to move the focus: the field it reaches is
    // made first. From field i that is i + 1 or i - 1; from outside the
    // panel, the first field or (Shift+Tab) the last.
    void BeforeTab(bool back) {
        const HWND focus = ::GetFocus();
        const HWND* field = std::find(edits, edits + Pairs(), focus);
        const int i = static_cast<int>(field - edits);
        if (field != edits + Pairs())
            MakeEdit(back ? i - 1 : i + 1);
        else
            MakeEdit(back ? Pairs() - 1 : 0);
    }

    void ShowValue(int i) {
        if (!edits[i])
            return;
        setting = true;
        ::SetWindowTextA(edits[i], Value(row, i).c_str());
        setting = false;
    }

    // The canvas where the scroll position puts it, the pairs it shows there made first.
    void ScrollTo(int position) {
        position = std::clamp(position, 0, kMaxScroll);
        MakeInView(position);
        if (position != Position())
            ::SetScrollPos(panel, SB_VERT, position, TRUE);
        // Where every pair fits, the canvas stays, but at the top of a group.
        const int offset = Factor() >= 0 ? Offset(position) : position == 0 ? 0 : placed;
        if (offset == placed)
            return;
        placed = offset;
        ::MoveWindow(canvas, 0, -offset, kPanelWidth, kPanelHeight + offset, TRUE);
    }

    // The view shows pair i whole: its label's top no higher than the view's
    // top, its edit's bottom no lower than the view's bottom.
    void ScrollIntoView(int i) {
        if (Factor() <= 0)
            return;
        const int highest = kFieldPitch * i, lowest = kFieldPitch * (i + 1) - ClientHeight();
        int position = Position();
        while (position < kMaxScroll && Offset(position) < lowest)
            ++position;
        while (position > 0 && Offset(position) > highest)
            --position;
        ScrollTo(position);
    }

    // The panel's scroll bar: a line or a page is one position, the thumb where it is let go.
    void Scrolled(int code, int thumb) {
        const int position = Position();
        switch (code) {
        case SB_LINEUP:
        case SB_PAGEUP:
            ScrollTo(position - 1);
            break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
            ScrollTo(position + 1);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ScrollTo(thumb);
            break;
        default:
            break;
        }
    }

    // A notch is three fields (or the system's lines per notch); a page per
    // notch is the panel's height.
    void Wheel(short delta) {
        const float factor = Factor();
        if (factor <= 0)
            return;
        UINT lines = 3;
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int perNotch = lines == WHEEL_PAGESCROLL ? ClientHeight() : static_cast<int>(lines) * kFieldPitch;
        wheel += delta;
        const int pixels = wheel * perNotch / WHEEL_DELTA;
        if (pixels == 0)
            return;
        wheel -= pixels * WHEEL_DELTA / perNotch;
        int position = static_cast<int>(static_cast<float>(Offset(Position()) - pixels) / factor + 0.5f);
        if (position == Position())
            position += pixels > 0 ? -1 : 1;
        ScrollTo(position);
    }

    // The pairs of the group just read: the windows there renamed and set
    // (or destroyed beyond its properties), the panel at its top, those in
    // view made.
    void ShowPairs() {
        for (int i = 0; i < floor_codec::kMaxProperties; ++i) {
            HWND& label = labels[i];
            HWND& edit = edits[i];
            if (i >= Pairs()) {
                for (HWND* gone : {&label, &edit})
                    if (*gone)
                        ::DestroyWindow(std::exchange(*gone, nullptr));
                continue;
            }
            if (label)
                ::SetWindowTextA(label, std::string(group.names[i]).c_str());
            ShowValue(i);
        }
        ScrollTo(0);
    }

    void ShowRow(int r) {
        row = r;
        for (int i = 0; i < Pairs(); ++i)
            ShowValue(i);
    }

    // The virtual list: columns at their stored widths, the record count, row 0 highlighted.
    void Load(int index, HWND old = nullptr) {
        RecreateList(old, LVS_OWNERDATA);
        row = 0;
        if (Read(index)) {
            // Hidden as it is, the list sizes itself and its scroll bars at
            // each column with its redraw on: 10-13 ms for 30 columns under
            // Wine, against 1.5-3.0 ms with it off (19 loads each, load
            // average 1.2-5.2).
            ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
            for (int i = 0; i < group.properties; ++i)
                InsertColumn(i, group.widths[i] & 0xFFFF);
            ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(group.records), 0);
            Highlight(0);
        }
        ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowPairs();
        ChooseInCombo(index);
        ::ShowWindow(list, SW_SHOWNA);
    }

    void Start(HWND window) {
        Load(Open(window, "Tolvek least floor", &PanelProc, &CanvasProc, reinterpret_cast<LPARAM>(this)),
             ::GetDlgItem(window, floor_group::kListId));
        Finish();
    }

    void Switch(int index) {
        Save();
        Load(index);
    }

    // Type-ahead: the first row from `start` on (around the end when asked)
    // whose first column begins with the letters typed (or is them: not
    // LVFI_PARTIAL), letter case aside.
    int Find(int start, UINT flags, const std::string& typed) const {
        if (!(flags & (LVFI_STRING | LVFI_PARTIAL)) || group.properties == 0 || group.records == 0)
            return -1;
        start = start >= 0 && start < group.records ? start : 0;
        const int rows = flags & LVFI_WRAP ? group.records : group.records - start;
        const bool partial = (flags & LVFI_PARTIAL) != 0;
        for (int n = 0; n < rows; ++n) {
            const int r = (start + n) % group.records;
            const std::string_view text = group.Cell(r, 0);
            if ((partial ? text.size() < typed.size() : text.size() != typed.size()) ||
                ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(typed.size()),
                                 typed.data(), static_cast<int>(typed.size())) != CSTR_EQUAL)
                continue;
            return r;
        }
        return -1;
    }

    // What the list asks and tells: texts, type-ahead, the highlight.
    LRESULT Notified(NMHDR& header) {
        switch (header.code) {
        case LVN_GETDISPINFOA:
            Text(reinterpret_cast<NMLVDISPINFOA&>(header));
            return 0;
        case LVN_ODFINDITEMA: {
            const auto& find = reinterpret_cast<const NMLVFINDITEMA&>(header);
            return Find(find.iStart, find.lvfi.flags, find.lvfi.psz ? find.lvfi.psz : "");
        }
        case LVN_ODFINDITEMW: {  // this Wine asks in Unicode whatever the list's parent takes
            const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
            const std::wstring typed = find.lvfi.psz ? find.lvfi.psz : L"";
            return Find(find.iStart, find.lvfi.flags,
                        floor_group::Narrow(reinterpret_cast<const char16_t*>(typed.data()), typed.size()));
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) && change.iItem >= 0 &&
                change.iItem != row)
                ShowRow(change.iItem);
            return 0;
        }
        default:
            return 0;
        }
    }

    // A value typed into field i goes into the panel's record, and the list shows it.
    void Typed(int i) {
        if (setting || row >= group.records || !edits[i])
            return;
        const int length = ::GetWindowTextLengthA(edits[i]);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        text.resize(static_cast<size_t>(::GetWindowTextA(edits[i], text.data(), length + 1)));
        group.Cell(row, i) = group.Own(std::move(text));
        ::SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
    }

    static LeastFloor* Of(HWND window) { return reinterpret_cast<LeastFloor*>(::GetWindowLongPtrA(window, DWLP_USER)); }
    static INT_PTR CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK CanvasProc(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam);
};

INT_PTR CALLBACK LeastFloor::PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(panel, DWLP_USER, lParam);
        return FALSE;
    case WM_VSCROLL:
        Of(panel)->Scrolled(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_MOUSEWHEEL:
        Of(panel)->Wheel(static_cast<short>(HIWORD(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK LeastFloor::CanvasProc(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(canvas, DWLP_USER, lParam);
        return FALSE;
    case WM_COMMAND: {
        const int i = static_cast<int>(LOWORD(wParam)) - IDC_FIELD_EDIT_FIRST;
        if (i < 0 || i >= floor_codec::kMaxProperties)
            return FALSE;
        if (HIWORD(wParam) == EN_SETFOCUS)
            Of(canvas)->ScrollIntoView(i);
        else if (HIWORD(wParam) == EN_CHANGE)
            Of(canvas)->Typed(i);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<LeastFloor*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<LeastFloor*>(lParam)->Start(dialog);
        return TRUE;
    case kSwitch:
        floor->Switch(static_cast<int>(wParam));
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->idFrom != floor_group::kListId)
            return FALSE;
        ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, floor->Notified(*reinterpret_cast<NMHDR*>(lParam)));
        return TRUE;
    case WM_CLOSE:
        ::DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    LeastFloor floor;
    const HWND main = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), nullptr, &FloorProc,
                                           reinterpret_cast<LPARAM>(&floor));
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && floor.panel)
            floor.BeforeTab(::GetKeyState(VK_SHIFT) < 0);
        if (message.message == WM_MOUSEWHEEL && floor.panel) {
            RECT area{};
            ::GetWindowRect(floor.panel, &area);
            const POINT at = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
            if (::PtInRect(&area, at)) {
                ::SendMessageA(floor.panel, WM_MOUSEWHEEL, message.wParam, message.lParam);
                continue;
            }
        }
        if (!::IsDialogMessageA(main, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return 0;
}
