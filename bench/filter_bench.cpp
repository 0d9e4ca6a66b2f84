// Timing harness under Wine: a character typed into the filter of the real
// main window over a full group (30 properties x 5000 records of Russian and
// Latin syllables), until the list is painted and the window idle, against a
// floor in the same run: a plain scan of the same values by the same
// comparison (UserTextFilter) and a plain list of the record list's styles
// and size, emptied and filled with the rows shown, painted. Prints
//   ratio filter VALUEx goal <=1.5x (min-max LOWx-HIGHx, excess +MS ms)
// for scripts/bench's summary. Each round types "в" after "ма" (which every
// record holds; "мав" about three in five); Backspace takes it back, untimed,
// and the floor's list is filled with every record again.
#include "bench/median_time.h"
#include "bench/search_group_file.h"
#include "bench/summary_line.h"
#include "support/keyboard.h"
#include "support/record_views.h"
#include "ui/records/record_order.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
constexpr char kBefore[] = "\xEC\xE0";  // "ма"
constexpr char kTyped = '\xE2';          // "в"

double Timed(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The floor's window: a plain report list that takes its texts from the
// store for the rows it is given, as the record list does.
struct PlainList {
    const CRecordStore& store;
    std::vector<int> rows;  // item i shows record rows[i]
    HWND top = nullptr;
    HWND list = nullptr;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PlainList*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_NOTIFY && self) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT) && info->item.cchTextMax > 0) {
                const auto item = static_cast<size_t>(info->item.iItem);
                const char* text = item < self->rows.size()
                                       ? self->store.m_records[self->rows[item]][info->item.iSubItem].GetString()
                                       : "";
                ::lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
            }
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    PlainList(const CRecordStore& s, const RECT& place) : store(s) {
        WNDCLASSA type{};
        type.lpfnWndProc = &Procedure;
        type.hInstance = ::GetModuleHandleA(nullptr);
        type.lpszClassName = "TolvekFilterFloor";
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        ::RegisterClassA(&type);
        top = ::CreateWindowExA(0, type.lpszClassName, "filter floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                place.right + 40, place.bottom + 60, nullptr, nullptr, type.hInstance, nullptr);
        ::SetWindowLongPtrA(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        list = ::CreateWindowExA(0, WC_LISTVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, top,
                                 reinterpret_cast<HMENU>(1000), type.hInstance, nullptr);
        ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        for (int c = 0; c < store.m_propertyCount; ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.cx = 60;
            column.pszText = const_cast<char*>(store.m_properties[c].name.GetString());
            ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
    }
    ~PlainList() { ::DestroyWindow(top); }

    // The list emptied and given one item per row, redraw off, then painted.
    void Show(std::vector<int> shown) {
        rows = std::move(shown);
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        ::SendMessageA(list, LVM_SETITEMCOUNT, rows.size(), 0);
        for (size_t r = 0; r < rows.size(); ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.pszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        ::UpdateWindow(list);
    }
};

// The floor's scan: every record whose values hold the text, by the program's comparison.
std::vector<int> PlainScan(const CRecordStore& store, const UserTextFilter& filter) {
    std::vector<int> shown;
    for (int r = 0; r < store.m_recordCount; ++r)
        for (int p = 0; p < store.m_propertyCount; ++p)
            if (filter.Holds(store.m_records[r][p].GetString())) {
                shown.push_back(r);
                break;
            }
    return shown;
}

std::vector<int> EveryRecord(const CRecordStore& store) {
    std::vector<int> all(static_cast<size_t>(store.m_recordCount));
    for (size_t r = 0; r < all.size(); ++r)
        all[r] = static_cast<int>(r);
    return all;
}

}  // namespace

int main() {
    SearchGroupOnScreen on;
    CMainDlg& dlg = on.dlg;
    const HWND main = dlg.GetSafeHwnd();
    MainWindow& window = on.window;
    const CRecordStore& store = dlg.Store();
    if (store.m_recordCount != MAX_RECORDS) {
        std::printf("the group is not there\n");
        return 1;
    }
    const auto paintAll = [](HWND w) { ::RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
    // The filter opened (Ctrl+E), "ма" in it, every record shown.
    {
        const HeldControl control;
        PostKey(dlg.RecordList().GetSafeHwnd(), 'E');
        window.Pump();
    }
    const HWND box = ::GetDlgItem(main, IDC_FILTER_TEXT);
    if (!box || ::GetFocus() != box) {
        std::printf("the filter did not open\n");
        return 1;
    }
    PostTyping(box, kBefore);
    window.Pump();
    paintAll(main);
    RECT listPlace;
    ::GetWindowRect(dlg.RecordList().GetSafeHwnd(), &listPlace);
    ::MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&listPlace), 2);
    PlainList floor(store, listPlace);
    floor.Show(EveryRecord(store));

    const UserTextFilter filter((kBefore + std::string(1, kTyped)).c_str());
    std::vector<double> typed, plains;
    size_t plainShown = 0;
    int programShown = 0;
    for (int round = 0; round < kRounds; ++round) {
        plains.push_back(Timed([&] {
            std::vector<int> shown = PlainScan(store, filter);
            plainShown = shown.size();
            floor.Show(std::move(shown));
        }));
        // The key's messages and whatever they leave in the queue run as the
        // modal loop runs them, until none is left, then every paint owed.
        typed.push_back(Timed([&] {
            PostTyping(box, std::string(1, kTyped));
            PumpMessages();
            paintAll(main);
        }));
        programShown = dlg.RecordList().GetItemCount();
        // Untimed: both back to every record.
        PostKey(box, VK_BACK);
        PumpMessages();
        paintAll(main);
        floor.Show(EveryRecord(store));
    }
    const bool same = programShown == static_cast<int>(plainShown) && dlg.RecordList().GetItemCount() == MAX_RECORDS;
    window.Close();

    std::printf("full group: %d properties x %d records, median of %d rounds; the filter's text shows %d records\n",
                MAX_PROPERTIES, MAX_RECORDS, kRounds, programShown);
    std::printf("a character typed into the filter, until painted: %.2f ms\n", Median(typed));
    std::printf("plain scan by the same comparison and a plain list filled with the rows shown: %.2f ms\n",
                Median(plains));
    PrintRatioLine("filter", typed, plains, 1.5);
    if (!same)
        std::printf("the filter shows %d records, the plain scan %zu\n", programShown, plainShown);
    return on.boxes.boxes.empty() && same ? 0 : 1;
}
