#include "ui/dialogs/find_record_dlg.h"

#include "framework/win32/message_box.h"
#include "framework/win32/shortcut.h"
#include "res/resource.h"
#include "ui/records/record_views.h"

#include <algorithm>
#include <vector>

int32_t g_lastFoundRow = -1;
LastSearch g_lastSearch;

namespace {

constexpr char kNothingFoundText[] = "Записи не найдены";

bool Checked(const CWnd& dialog, int id) { return ::IsDlgButtonChecked(dialog, id) != BST_UNCHECKED; }

// The find windows open now, in the order they opened.
std::vector<CFindRecord*>& OpenFindWindows() {
    static std::vector<CFindRecord*> open;
    return open;
}

bool IsF3(const MSG& message) { return message.message == WM_KEYDOWN && message.wParam == VK_F3; }

CtrlShortcut g_ctrlF('F');

// In a sorted or filtered list the search goes down the list as it is shown:
// the first record shown after the last one found, in the list's order, with a
// matching value among the first `properties` properties (of the first `rows`
// records).
int FindNextShown(const PropertyTable& table, int rows, int properties, const RecordViews& views,
                  const RecordMatcher& matcher) {
    // A last record found that is no longer shown (ItemOf gives -1) starts the search at the top.
    const int first = g_lastFoundRow < 0 ? 0 : views.ItemOf(g_lastFoundRow) + 1;
    for (int item = first; item < views.ShownCount(); ++item) {
        const int row = views.RecordAt(item);
        if (row < 0 || row >= rows)
            continue;
        for (int p = 0; p < properties; ++p)
            if (matcher.Matches(table.records[row][p]))
                return row;
    }
    return -1;
}

}  // namespace

// The run time's own upper-casing leaves Cyrillic as it is unless the program
// sets its locale; the system's upper case of the ANSI code page does not.
// A byte keeps its capital only if that capital comes back to it in lower case
// (the micro sign's capital is not in code page 1251).
const UpperCaseTable& AnsiUpperCase() {
    static const UpperCaseTable upper = [] {
        UpperCaseTable table{};
        for (int b = 0; b < 256; ++b) {
            char capital = static_cast<char>(b);
            ::CharUpperBuffA(&capital, 1);
            char back = capital;
            ::CharLowerBuffA(&back, 1);
            table[b] = static_cast<unsigned char>(back == static_cast<char>(b) ? capital : b);
        }
        return table;
    }();
    return upper;
}

CFindRecord::CFindRecord(CWnd* parent, const PropertyTable& table, RecordViews& views)
    : CDialog(IDD_FIND_RECORD, parent),
      m_table(table),
      m_recordCountAtOpen(table.RecordCount()),
      m_propertyCountAtOpen(table.PropertyCount()),
      m_views(views) {}

const MessageMap* CFindRecord::GetMessageMap() const {
    using Table = MessageTable<CFindRecord>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForCommand<&CFindRecord::OnFindNext>(IDC_FIND_NEXT, BN_CLICKED),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

BOOL CFindRecord::OnInitDialog() {
    CDialog::OnInitDialog();
    Place();
    OpenFindWindows().push_back(this);
    ::SetFocus(GetDlgItem(IDC_FIND_TEXT));
    return FALSE;  // the focus is set
}

void CFindRecord::Place() {
    RECT main, own;
    ::GetWindowRect(::GetWindow(m_hWnd, GW_OWNER), &main);
    GetWindowRect(&own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
    ::GetMonitorInfoA(::MonitorFromRect(&main, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Right of the main window, left of it, below it: the first place where it fits whole.
    const POINT places[] = {{main.right, main.top}, {main.left - width, main.top}, {main.left, main.bottom}};
    POINT at = places[0];
    for (const POINT& place : places) {
        if (place.x >= work.left && place.x + width <= work.right && place.y >= work.top &&
            place.y + height <= work.bottom) {
            at = place;
            break;
        }
    }
    // Down and right by a caption's height from every find window that stands
    // where this one would; where the screen ends, back to its top left.
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    const int windows = static_cast<int>(OpenFindWindows().size());
    for (int tries = 0; tries <= windows; ++tries) {
        MoveInsideScreen(at.x, at.y);
        RECT placed;
        GetWindowRect(&placed);
        const bool covers = std::any_of(OpenFindWindows().begin(), OpenFindWindows().end(), [&](CFindRecord* other) {
            RECT theirs;
            other->GetWindowRect(&theirs);
            return theirs.left == placed.left && theirs.top == placed.top;
        });
        if (!covers)
            break;
        at = {placed.left + step, placed.top + step};
        if (at.x + width > work.right || at.y + height > work.bottom)
            at = {work.left + (tries + 1) % 8 * step / 2, work.top + (tries + 1) % 8 * step / 2};  // not yet taken
    }
}

void CFindRecord::Close() {
    const KeyboardReturn back(::GetWindow(m_hWnd, GW_OWNER));
    DestroyWindow();
}

void CFindRecord::PostNcDestroy() {
    auto& open = OpenFindWindows();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    delete this;
}

bool CFindRecord::IsCtrlF(const MSG& message) { return g_ctrlF.Is(message); }

CFindRecord* CFindRecord::LastOpen() noexcept {
    return OpenFindWindows().empty() ? nullptr : OpenFindWindows().back();
}

void CFindRecord::BringForward() {
    ::SetActiveWindow(m_hWnd);
    ::SetFocus(GetDlgItem(IDC_FIND_TEXT));
}

BOOL CFindRecord::PreTranslateMessage(MSG* message) {
    if (IsF3(*message)) {
        OnFindNext();
        return TRUE;
    }
    if (IsCtrlF(*message)) {
        if (message->message == WM_KEYDOWN)
            BringForward();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

void CFindRecord::OnFindNext() {
    // The search text and the options as they are at this press, read once.
    g_lastSearch = {GetDlgItemText(IDC_FIND_TEXT), Checked(*this, IDC_MATCH_CASE), Checked(*this, IDC_WHOLE_VALUE),
                    true};
    Run(*this, m_table, std::min(m_recordCountAtOpen, m_table.RecordCount()),
        std::min(m_propertyCountAtOpen, m_table.PropertyCount()), m_views, g_lastSearch);
}

bool CFindRecord::FindAgain(CWnd& owner, const PropertyTable& table, RecordViews& views) {
    if (!g_lastSearch.made)
        return false;
    const LastSearch search = g_lastSearch;
    Run(owner, table, table.RecordCount(), table.PropertyCount(), views, search);
    return true;
}

void CFindRecord::Run(CWnd& owner, const PropertyTable& table, int rows, int properties, RecordViews& views,
                      const LastSearch& search) {
    const RecordMatcher matcher(search.text, search.matchCase, search.wholeValue, AnsiUpperCase());
    const int row = !views.InFileOrder() ? FindNextShown(table, rows, properties, views, matcher)
                                   : FindNextRecord(table.records, rows, properties, g_lastFoundRow + 1, matcher);
    if (row >= 0) {
        g_lastFoundRow = row;
        views.FoundRecord(row);
        return;
    }
    owner.MessageBox(kNothingFoundText, nullptr, MB_OK);
    g_lastFoundRow = -1;
}
