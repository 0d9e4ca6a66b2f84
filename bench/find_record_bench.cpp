// Timing harness under Wine: a press of "Найти далее" in the real find window
// over a full group (30 properties x 5000 records) that finds nothing, the
// message box answered by the hook, against a plain scan of the same cells in
// memory for the same text (strstr, no case folding) in the same run.
// Reports the medians, for reference: under Wine the plain scan runs Wine's
// strstr, slower than the program's own scan, so it is no floor (the find
// ratio comes from record_scan_bench, natively).
#include "bench/median_time.h"
#include "bench/search_group_file.h"
#include "ui/dialogs/find_record_dlg.h"
#include "support/main_window.h"
#include "support/message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 11;

}  // namespace

int main() {
    SearchGroupOnScreen on;
    CMainDlg& dlg = on.dlg;
    MainWindow& window = on.window;
    const MessageBoxRecorder& boxes = on.boxes;
    window.Click(IDC_FIND_RECORD);
    const HWND find = ::FindWindowExA(nullptr, nullptr, "#32770", "Поиск записи");
    if (dlg.Store().m_recordCount != MAX_RECORDS || !find || ::GetWindow(find, GW_OWNER) != dlg.GetSafeHwnd()) {
        std::printf("the group or the find window is not there\n");
        return 1;
    }
    ::SetDlgItemTextA(find, IDC_FIND_TEXT, kAbsentText.c_str());
    const HWND findNext = ::GetDlgItem(find, IDC_FIND_NEXT);

    const double press = MedianMilliseconds(kRounds, [&] { ::SendMessageA(findNext, BM_CLICK, 0, 0); });
    int found = 0;
    const double plain = MedianMilliseconds(kRounds, [&] { found = PlainScan(dlg.Store(), kAbsentText.c_str()); });
    const bool answered = boxes.boxes.size() == kRounds && g_lastFoundRow == -1 &&
                          std::all_of(boxes.boxes.begin(), boxes.boxes.end(),
                                      [](const auto& box) { return box.text == "Записи не найдены"; });
    window.Close();

    std::printf("full group: %d properties x %d records, median of %d rounds\n", MAX_PROPERTIES, MAX_RECORDS,
                kRounds);
    std::printf("press that finds nothing: %.2f ms (the box each time: %s)\n", press, answered ? "yes" : "NO");
    std::printf("plain scan of the same cells: %.2f ms (found nothing: %s)\n", plain, found == -1 ? "yes" : "NO");
    std::printf("press / plain scan under Wine: %.1fx (for reference)\n", press / plain);
    return answered && found == -1 ? 0 : 1;
}
