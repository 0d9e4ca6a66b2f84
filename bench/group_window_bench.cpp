// Timing harness under Wine: full groups (30 properties x 5000 records) loaded
// into, saved from and switched in the real main window, against the group
// file codec alone on the same files, measured in the same run; and the first
// paint of the window after a load. Reports medians and the ratios
// window/codec, and ends with one summary line per measure:
//   ratio NAME VALUEx goal <=GOALx
//
// group_window_bench --make-full-group only writes a full group "Big" and the
// group list into the current folder (for measuring the real program's memory).
#include "bench/median_time.h"
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/temp_folder.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 5;

double Milliseconds(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A full group; `names` tells the groups' properties apart, so that a switch
// renames every label of the panel as it would between real groups.
std::string FullGroup(uint32_t seed, const char* names) {
    GroupFileData group = GridGroup(MAX_PROPERTIES, MAX_RECORDS, MixedValues(seed));
    for (auto& [name, tag] : group.properties)
        name.insert(0, names);
    return group.Bytes();
}

void PutGroupList() { TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Big", "Big2"})); }

struct NoView : GroupFileView {
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return 60 + column; }  // as GridGroup stores them
};

void CodecLoad(CRecordStore& store, const char* name) {
    NoView view;
    CFile file;
    file.Open(name, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    SerializeGroup(ar, store, view);
}

void CodecSave(CRecordStore& store, const char* name) {
    NoView view;
    CFile file;
    file.Open(name, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    SerializeGroup(ar, store, view);
    ar.Close();
    file.Close();
}

void Summary(const char* name, double ratio, double goal) {
    std::printf("ratio %s %.1fx goal <=%gx\n", name, ratio, goal);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--make-full-group") == 0) {
        TempFolder::Put("Big", FullGroup(1, "Свойство "));
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Big"}));
        return 0;
    }
    TempFolder folder;
    const std::string big = FullGroup(1, "Свойство "), big2 = FullGroup(2, "Поле ");
    TempFolder::Put("Big", big);
    TempFolder::Put("Big2", big2);
    PutGroupList();

    auto store = std::make_unique<CRecordStore>();
    const double codecLoad = MedianMilliseconds(kRounds, [&] { CodecLoad(*store, "Big"); });
    const double codecSave = MedianMilliseconds(kRounds, [&] { CodecSave(*store, "Big"); });
    const double codecSwitch = MedianMilliseconds(kRounds, [&] {
        CodecSave(*store, "Big");
        CodecLoad(*store, "Big2");
        CodecSave(*store, "Big2");
        CodecLoad(*store, "Big");
    }) / 2;

    MainWindow window;
    CMainDlg& dlg = window.Open();  // opens "Big"
    const HWND main = dlg.GetSafeHwnd();
    ::ShowWindow(main, SW_SHOW);
    ::UpdateWindow(main);
    std::vector<double> loads, paints;
    for (int i = 0; i < kRounds; ++i) {
        loads.push_back(Milliseconds([&] { dlg.LoadGroup(0); }));
        // What the user waits for after a load: the window painted with the group.
        paints.push_back(Milliseconds(
            [&] { ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }));
    }
    const double windowLoad = Median(loads), firstPaint = Median(paints);
    const double windowSave = MedianMilliseconds(kRounds, [&] { dlg.SaveGroup(0); });
    const double windowSwitch = MedianMilliseconds(kRounds, [&] {
        window.ChooseGroup(1);
        window.ChooseGroup(0);
    }) / 2;
    window.Close();
    const bool intact = TempFolder::Get("Big") == big && TempFolder::Get("Big2") == big2;

    std::printf("full group: %d properties x %d records, %zu bytes, median of %d rounds\n", MAX_PROPERTIES,
                MAX_RECORDS, big.size(), kRounds);
    std::printf("load: window %.1f ms, codec alone %.1f ms\n", windowLoad, codecLoad);
    std::printf("save: window %.1f ms, codec alone %.1f ms\n", windowSave, codecSave);
    std::printf("switch (save one, load the other): window %.1f ms, codec alone %.1f ms\n", windowSwitch,
                codecSwitch);
    std::printf("first paint after a load: %.1f ms\n", firstPaint);
    std::printf("saved files byte-exact: %s\n", intact ? "yes" : "NO");
    Summary("load", windowLoad / codecLoad, 5);
    Summary("save", windowSave / codecSave, 3);
    Summary("switch", windowSwitch / codecSwitch, 5);
    return intact ? 0 : 1;
}
