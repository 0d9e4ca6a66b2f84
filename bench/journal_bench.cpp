// Timing harness under Wine: what the journal and the undo cost a person who
// works in a full group (30 properties x 5000 records), in the real main
// window: each key as a keyboard sends it (down, its character, up) handled
// as the modal loops handle a message (the message filter first, translated,
// dispatched), then everything it left to paint painted; what it posted for
// later runs untimed before the next. Prints, for scripts/bench:
//   ratio keystroke-journal VALUEx goal <=1.1x: a character typed into the
//     panel with the journal, against the same without one (the folder's
//     journal name taken by a folder, so that nothing is journalled), rounds
//     alternating between the two folders;
//   ratio undo-delete VALUEx goal <=1.5x: Ctrl+Z that brings back a deleted
//     first record, against the "Удалить запись" that deleted it.
// The journal's flush, which runs half a second after a change and not while
// keys come, is timed apart, for reference.
#include "bench/median_time.h"
#include "bench/search_group_file.h"
#include "bench/summary_line.h"
#include "storage/journal.h"
#include "framework/win32/message_filter.h"
#include "support/keyboard.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr int kKeysPerRound = 40;

double Timed(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One message handled as a modal loop handles one it fetched.
void Handle(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {target, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    PumpOneMessage(msg);
}

// A key pressed at `target` and what it left to paint in `main` painted.
void PressKey(HWND main, HWND target, WORD key, char character) {
    const LPARAM down = 1 | static_cast<LPARAM>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    Handle(target, WM_KEYDOWN, key, down);
    Handle(target, WM_CHAR, static_cast<unsigned char>(character), down);
    Handle(target, WM_KEYUP, key, down | 0xC0000000);
    ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// `kKeysPerRound` characters typed into the panel's first field: the
// milliseconds per character.
double TypeCharacters(MainWindow& window) {
    const HWND main = (*window).GetSafeHwnd();
    const HWND field = (*window).Panel().m_edits[0].GetSafeHwnd();
    ::SetFocus(field);
    window.Pump();
    double total = 0;
    for (int i = 0; i < kKeysPerRound; ++i) {
        total += Timed([&] { PressKey(main, field, VK_PROCESSKEY, static_cast<char>(i % 2 ? '\xE0' : '\xE1')); });
        window.Pump();  // "а", "б"; what they posted, untimed
    }
    return total / kKeysPerRound;
}

}  // namespace

int main() {
    SearchGroupOnScreen journalled;
    if (journalled.dlg.Store().m_recordCount != MAX_RECORDS) {
        std::printf("the group is not there\n");
        return 1;
    }
    MainWindow& window = journalled.window;
    const std::string withJournal = journalled.folder.Path();
    journalled.window.Close();
    // The same group where no journal can be made: a folder has its name.
    TempFolder unjournalled;
    PutSearchGroup();
    TempFolder::MakeFolder(kJournalFileName);
    const std::string withoutJournal = unjournalled.Path();

    std::vector<double> typed, untyped, deletes, undos;
    double flush = 0;
    for (int round = 0; round < kRounds; ++round) {
        ::SetCurrentDirectoryA(withoutJournal.c_str());
        window.Open();
        untyped.push_back(TypeCharacters(window));
        window.Close();

        ::SetCurrentDirectoryA(withJournal.c_str());
        CMainDlg& dlg = window.Open();
        typed.push_back(TypeCharacters(window));
        // The flush that follows, when the keys have stopped.
        flush = Timed([&] {
                    ::Sleep(600);
                    window.Pump();
                }) -
                600;
        // The first record deleted, then brought back.
        ::SetFocus(dlg.RecordList().GetSafeHwnd());
        window.Pump();
        deletes.push_back(Timed([&] {
            ::SendMessageA(window.Item(IDC_DELETE_RECORD), BM_CLICK, 0, 0);
            ::RedrawWindow(dlg.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }));
        window.Pump();
        undos.push_back(Timed([&] {
            const HeldControl control;
            PressKey(dlg.GetSafeHwnd(), dlg.RecordList().GetSafeHwnd(), 'Z', 0x1A);
        }));
        window.Pump();
        if (dlg.Store().m_recordCount != MAX_RECORDS) {
            std::printf("the undo did not bring the record back\n");
            return 1;
        }
        window.Close();
    }

    std::printf("full group: %d properties x %d records, median of %d rounds\n", MAX_PROPERTIES, MAX_RECORDS,
                kRounds);
    std::printf("a character typed into the panel: %.3f ms with the journal, %.3f ms without\n", Median(typed),
                Median(untyped));
    std::printf("the journal's flush after the keys stopped: %.2f ms (for reference, last round)\n", flush);
    std::printf("the first record deleted (its button): %.2f ms; Ctrl+Z that brings it back: %.2f ms\n",
                Median(deletes), Median(undos));
    PrintRatioLine("keystroke-journal", typed, untyped, 1.1);
    PrintRatioLine("undo-delete", undos, deletes, 1.5);
    // The only boxes: each start without a journal says that none can be kept.
    return journalled.boxes.boxes.size() == static_cast<size_t>(kRounds) ? 0 : 1;
}
