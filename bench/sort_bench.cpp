// Timing harness under Wine: a click on the first column's header in the real
// main window over a full group (30 properties x 5000 records of Russian and
// Latin names), which shows the records in that column's order, against a
// plain sort of the same 5000 strings by the same comparison (the system's
// comparison for the user, CompareForUser) in the same run. Prints
//   ratio sort VALUEx goal <=2x (min-max LOWx-HIGHx, excess +MS ms)
// for scripts/bench's summary.
#include "bench/median_time.h"
#include "bench/summary_line.h"
#include "bench/search_group_file.h"
#include "support/message_boxes.h"
#include "support/record_views.h"
#include "ui/records/record_order.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// More rounds than the other harnesses: a click is a few tens of milliseconds.
static constexpr int kRounds = 21;

int main() {
    SearchGroupOnScreen on;
    CMainDlg& dlg = on.dlg;
    const HWND main = dlg.GetSafeHwnd();
    MainWindow& window = on.window;
    if (dlg.Store().m_recordCount != MAX_RECORDS) {
        std::printf("the group is not there\n");
        return 1;
    }
    std::vector<const char*> column;
    for (int r = 0; r < MAX_RECORDS; ++r)
        column.push_back(dlg.Store().m_records[r][0].GetString());

    // Rounds interleaved, so that a slow spell of the machine falls on both:
    // the plain sort, then the click that sorts upward, without the paint
    // that follows; two more clicks, untimed, bring the file's order back.
    const auto timed = [](const std::function<void()>& action) {
        const auto start = std::chrono::steady_clock::now();
        action();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> clicks, plains;
    std::vector<const char*> sorted;
    for (int round = 0; round < kRounds; ++round) {
        plains.push_back(timed([&] {
            sorted = column;
            std::sort(sorted.begin(), sorted.end(),
                      [](const char* a, const char* b) { return CompareForUser(a, b) < 0; });
        }));
        clicks.push_back(timed([&] { ClickHeader(main, 0); }));
        window.Pump();
        ClickHeader(main, 0);
        ClickHeader(main, 0);
        window.Pump();
    }
    const double click = Median(clicks), plain = Median(plains);
    const double order = MedianMilliseconds(kRounds, [&] { RecordOrder(const_cast<CRecordStore&>(dlg.Store()).Table(), 0, false); });
    // Sorted once more: the list shows what the plain sort gave, from its first value to its last.
    ClickHeader(main, 0);
    bool same = true;
    for (int item = 0; item < MAX_RECORDS; ++item)
        same = same && CompareForUser(dlg.RecordList().GetItemText(item, 0), sorted[static_cast<size_t>(item)]) == 0;
    window.Close();

    std::printf("full group: %d properties x %d records, median of %d rounds\n", MAX_PROPERTIES, MAX_RECORDS,
                kRounds);
    std::printf("header click that sorts by a Russian column: %.2f ms\n", click);
    std::printf("plain sort of the same strings by the same comparison: %.2f ms\n", plain);
    std::printf("the order alone, without the window: %.2f ms (for reference)\n", order);
    PrintRatioLine("sort", clicks, plains, 2);
    if (!same)
        std::printf("the sorted list does not show the plain sort's order\n");
    return on.boxes.boxes.empty() && same ? 0 : 1;
}
