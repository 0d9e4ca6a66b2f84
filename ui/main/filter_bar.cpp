#include "ui/main/filter_bar.h"

#include "res/resource.h"

#include <algorithm>

namespace {

constexpr char kLabel[] = "Фильтр:";
constexpr char kWidestCount[] = "показано 5000 из 5000";
// A close button's cross: the multiplication sign, which code page 1251 lacks.
constexpr wchar_t kCloseText[] = L"\u00D7";

int TextWidth(HWND window, HFONT font, const char* text) {
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size.cx;
}

}  // namespace

void FilterBar::Make(CWnd& parent, HWND before) {
    // A template's edit is 14 dialog units high, its labels 8: the row in the window's own units.
    RECT units = {0, 0, 4, 14};
    ::MapDialogRect(parent, &units);
    m_height = units.bottom;
    m_gap = units.right;
    const HFONT font = parent.GetFont();
    m_labelWidth = TextWidth(parent, font, kLabel);
    m_countWidth = TextWidth(parent, font, kWidestCount) + units.right;

    const RECT none = {0, 0, 0, 0};
    m_label.Create(kLabel, SS_LEFT | SS_CENTERIMAGE, none, &parent, IDC_FILTER_LABEL);
    m_box.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, none, &parent, IDC_FILTER_TEXT);
    m_count.Create("", SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, none, &parent, IDC_FILTER_COUNT);
    m_close.Create("BUTTON", "", WS_TABSTOP | BS_PUSHBUTTON, none, &parent, IDC_FILTER_CLOSE);
    ::SetWindowTextW(m_close, kCloseText);
    HWND after = before ? before : HWND_TOP;
    for (CWnd* window : {static_cast<CWnd*>(&m_label), static_cast<CWnd*>(&m_box), static_cast<CWnd*>(&m_count),
                         &m_close}) {
        window->SetFont(font, FALSE);
        // In the tab order the row comes right before the list.
        ::SetWindowPos(*window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = *window;
    }
    // Shown while the box is empty, also with the keyboard in it.
    m_box.SendMessage(EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"часть любого значения"));
}

void FilterBar::Open(CWnd& parent, HWND before) {
    if (!m_box.GetSafeHwnd())
        Make(parent, before);
    if (!m_open) {
        m_open = true;
        for (CWnd* window : {static_cast<CWnd*>(&m_label), static_cast<CWnd*>(&m_box),
                             static_cast<CWnd*>(&m_count), &m_close})
            window->ShowWindow(SW_SHOWNA);
    }
    m_box.SetFocus();
    m_box.SendMessage(EM_SETSEL, 0, -1);
}

void FilterBar::Close() {
    if (!m_open)
        return;
    m_open = false;
    for (CWnd* window : {static_cast<CWnd*>(&m_label), static_cast<CWnd*>(&m_box), static_cast<CWnd*>(&m_count),
                         &m_close})
        window->ShowWindow(SW_HIDE);
}

bool FilterBar::HasKeyboard() const {
    const HWND focus = ::GetFocus();
    return m_open && focus && (focus == m_box.GetSafeHwnd() || focus == m_close.GetSafeHwnd());
}

// "Фильтр:" at the left, the count and the button at the right, the box between.
void FilterBar::PlaceAt(int left, int top, int right, Place (&places)[kWindows]) const {
    const int bottom = top + m_height;
    const int closeLeft = right - m_height;
    const int countLeft = std::max(left, closeLeft - m_gap - m_countWidth);
    const int boxLeft = left + m_labelWidth + m_gap;
    places[0] = {m_label, {left, top, boxLeft - m_gap, bottom}};
    places[1] = {m_box, {boxLeft, top, std::max(boxLeft, countLeft - m_gap), bottom}};
    places[2] = {m_count, {countLeft, top, closeLeft - m_gap, bottom}};
    places[3] = {m_close, {closeLeft, top, right, bottom}};
}
