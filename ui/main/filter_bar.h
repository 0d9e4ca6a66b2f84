#pragma once
// The filter row of the main window, above the record list while the filter
// is in use: "Фильтр:", the box the text is typed into, "показано N из M" and
// a button that closes it. Its windows are made when it is first opened, so
// that a window that never filters has none of them; closed, they are hidden.
// What the text does to the list is the main window's (RecordViews::FilterBy).
#include "framework/win32/controls.h"

class FilterBar {
public:
    // Shows the row (made the first time, as children of `parent`, after
    // `before` in the tab order) and gives its box the keyboard, its text selected.
    void Open(CWnd& parent, HWND before);
    // Hides the row; its text stays until it is opened again.
    void Close();
    bool IsOpen() const noexcept { return m_open; }
    // Whether `window` is the box the text is typed into.
    bool IsBox(HWND window) const noexcept { return window && window == m_box.GetSafeHwnd(); }
    bool HasKeyboard() const;
    CString Text() const { return m_box.GetWindowText(); }
    void Clear() { m_box.SetWindowText(""); }
    // The label that shows how many records are shown.
    CWnd& Count() noexcept { return m_count; }
    // How much of the height the row takes above the list, the gap under it included.
    int Height() const noexcept { return m_height + m_gap; }
    // Where the row's windows stand when the row spans `left` to `right` from `top`.
    struct Place {
        HWND window;
        RECT rect;
    };
    static constexpr int kWindows = 4;
    void PlaceAt(int left, int top, int right, Place (&places)[kWindows]) const;

private:
    void Make(CWnd& parent, HWND before);

    CStatic m_label;
    CEdit m_box;
    CStatic m_count;
    CWnd m_close;
    bool m_open = false;
    int m_height = 0;       // the box's height: a template edit's, 14 dialog units
    int m_gap = 0;          // between the row and the list
    int m_labelWidth = 0;   // "Фильтр:" as the font draws it
    int m_countWidth = 0;   // the widest count, "показано 5000 из 5000"
};
