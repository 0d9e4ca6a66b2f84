// Timing harness under Wine: a full group (30 properties x 5000 records)
// loaded into and saved from the real main window, against the group file
// codec alone on the same file, measured in the same run. Reports the median
// of several rounds and the ratios window/codec.
#include "bench/median_time.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "storage/group_file.h"
#include "support/file_bytes.h"
#include "support/main_window.h"
#include "support/temp_folder.h"

#include <cstdio>

namespace {

constexpr int kRounds = 5;

// Values of 0 to 40 bytes, Cyrillic among them, the same every run.
std::string FullGroup() {
    FileBytes bytes;
    bytes.Int32(MAX_PROPERTIES);
    for (int p = 0; p < MAX_PROPERTIES; ++p) {
        std::string name = "Свойство ";
        name += std::to_string(p);
        bytes.Str(name).Int32(p);
    }
    bytes.Int32(MAX_RECORDS);
    unsigned seed = 12345;
    for (int cell = 0; cell < MAX_RECORDS * MAX_PROPERTIES; ++cell) {
        seed = seed * 1103515245u + 12345u;
        const int length = static_cast<int>((seed >> 16) % 41);
        std::string value;
        for (int i = 0; i < length; ++i)
            value += (i + cell) % 3 == 0 ? "Жж"[i % 2] : static_cast<char>('a' + (seed >> (i % 16)) % 26);
        bytes.Str(value);
    }
    for (int p = 0; p < MAX_PROPERTIES; ++p)
        bytes.Int32(100);
    return bytes.String();
}

struct NoView : GroupFileView {
    void SetProgress(int) override {}
    int ColumnWidth(int) override { return 100; }
};

}  // namespace

int main() {
    TempFolder folder;
    const std::string bytes = FullGroup();
    TempFolder::Put("Big", bytes);
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(1).Int32(0).Str("Big").String());

    auto store = std::make_unique<CRecordStore>();
    NoView view;
    const double codecLoad = MedianMilliseconds(kRounds, [&] {
        CFile file;
        file.Open("Big", CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        SerializeGroup(ar, *store, view);
    });
    const double codecSave = MedianMilliseconds(kRounds, [&] {
        CFile file;
        file.Open("Big", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        SerializeGroup(ar, *store, view);
        ar.Close();
        file.Close();
    });

    MainWindow window;
    CMainDlg& dlg = window.Open();
    const double windowLoad = MedianMilliseconds(kRounds, [&] { dlg.LoadGroup("Big"); });
    const double windowSave = MedianMilliseconds(kRounds, [&] { dlg.SaveGroup("Big"); });
    const bool intact = TempFolder::Get("Big") == bytes;
    window.Close();

    std::printf("full group: %d properties x %d records, %zu bytes, median of %d rounds\n", MAX_PROPERTIES,
                MAX_RECORDS, bytes.size(), kRounds);
    std::printf("load: window %.1f ms, codec alone %.1f ms, ratio %.1f\n", windowLoad, codecLoad,
                windowLoad / codecLoad);
    std::printf("save: window %.1f ms, codec alone %.1f ms, ratio %.1f\n", windowSave, codecSave,
                windowSave / codecSave);
    std::printf("saved file byte-exact: %s\n", intact ? "yes" : "NO");
    return intact ? 0 : 1;
}
