#include "ui/dialogs/find_record_dlg.h"

#include "res/resource.h"
#include "ui/records/record_views.h"

#include <algorithm>

int32_t g_lastFoundRow = -1;

namespace {

constexpr char kNothingFoundText[] = "Записи не найдены";

bool Checked(const CWnd& dialog, int id) { return ::IsDlgButtonChecked(dialog, id) != BST_UNCHECKED; }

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
    MoveInsideScreen(at.x, at.y);
    ::SetFocus(GetDlgItem(IDC_FIND_TEXT));
    return FALSE;  // the focus is set
}

void CFindRecord::OnFindNext() {
    // The search text and the options as they are at this press, read once.
    const RecordMatcher matcher(GetDlgItemText(IDC_FIND_TEXT), Checked(*this, IDC_MATCH_CASE),
                                Checked(*this, IDC_WHOLE_VALUE), AnsiUpperCase());
    const int rows = std::min(m_recordCountAtOpen, m_table.RecordCount());
    const int properties = std::min(m_propertyCountAtOpen, m_table.PropertyCount());
    const int row = FindNextRecord(m_table.records, rows, properties, g_lastFoundRow + 1, matcher);
    if (row >= 0) {
        g_lastFoundRow = row;
        m_views.FoundRecord(row);
        return;
    }
    MessageBox(kNothingFoundText, nullptr, MB_OK);
    g_lastFoundRow = -1;
}
