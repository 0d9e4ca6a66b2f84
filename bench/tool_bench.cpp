// tolvek-data's export and import of a full group (30 properties x 5000
// records of mixed values, a third of them Cyrillic) as CSV in UTF-8, against
// the group file codec alone on the same group, measured in the same run:
//   ratio export: the codec's read and the CSV made from it, over the codec's read;
//   ratio import: the CSV read into a group (its encoding and delimiter found,
//   as the command does without options) and the codec's write, over the codec's write;
// all in memory, medians of rounds that take turns. Then, for reference, the
// whole commands on files (the export and the new group through the safe save,
// which flushes to the disk) beside a plain copy of the group file's bytes.
#include "bench/median_time.h"
#include "bench/summary_line.h"
#include "bench/reused_memory_file.h"
#include "framework/portable/archive.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"
#include "support/group_files.h"
#include "support/temp_folder.h"
#include "formats/text_guess.h"
#include "tools/tool.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct QuietView : GroupFileView {
    const int32_t* widths = nullptr;
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return widths[column]; }
};

const std::string& GroupBytes() {
    static const std::string bytes = GridGroup(MAX_PROPERTIES, MAX_RECORDS, MixedValues(2463534242u)).Bytes();
    return bytes;
}

WriteOptions Csv() { return WriteOptions{}; }

// The whole group as the export writes it.
void WriteGroup(CRecordStore& store, const TextSink& sink) {
    const std::vector<int> rows = AllRows(store.Table());
    WriteTable({store.Table(), rows, store.m_columnWidths}, Csv(), sink);
}

void CodecRead(CRecordStore& store) {
    CMemFile file(GroupBytes().data(), GroupBytes().size());
    CArchive ar(&file, CArchive::load);
    QuietView view;
    SerializeGroup(ar, store, view);
}

size_t CodecWrite(CRecordStore& store) {
    static ReusedMemoryFile file;
    file.Rewind();
    QuietView view;
    view.widths = store.m_columnWidths;
    CArchive ar(&file, CArchive::store);
    SerializeGroup(ar, store, view);
    ar.Close();
    return file.Used();
}

CRecordStore& Loaded() {
    static const std::unique_ptr<CRecordStore> store = [] {
        auto loaded = std::make_unique<CRecordStore>();
        CodecRead(*loaded);
        return loaded;
    }();
    return *store;
}

const std::string& CsvText() {
    static const std::string text = [] {
        std::string csv;
        WriteGroup(Loaded(), [&csv](std::string_view piece) { csv.append(piece); });
        return csv;
    }();
    return text;
}

// The export's target: memory reserved once and reused, as the codec's source is.
std::string& ExportTarget() {
    static std::string target(3 * GroupBytes().size(), '\0');
    return target;
}

void Export(CRecordStore& store) {
    CodecRead(store);
    size_t used = 0;
    std::string& target = ExportTarget();
    WriteGroup(store, [&](std::string_view piece) {
        std::memcpy(target.data() + used, piece.data(), piece.size());
        used += piece.size();
    });
    benchmark::DoNotOptimize(target.data());
}

// As the command imports a file given without options: the encoding and the
// delimiter found, then the text read.
void Import(CRecordStore& store) {
    PreparedText prepared;
    PrepareText(CsvText(), {.delimiter = 0}, EncodingAsked::guess, prepared);
    ReadPrepared(prepared, store.Table(), store.m_columnWidths);
    benchmark::DoNotOptimize(CodecWrite(store));
}

void BM_CodecRead(benchmark::State& state) {
    auto store = std::make_unique<CRecordStore>();
    for (auto _ : state)
        CodecRead(*store);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GroupBytes().size()));
}

void BM_ExportCsv(benchmark::State& state) {
    auto store = std::make_unique<CRecordStore>();
    for (auto _ : state)
        Export(*store);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GroupBytes().size()));
}

void BM_CodecWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CodecWrite(Loaded()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GroupBytes().size()));
}

void BM_ImportCsv(benchmark::State& state) {
    auto store = std::make_unique<CRecordStore>();
    for (auto _ : state)
        Import(*store);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(CsvText().size()));
}

class Quiet : public ToolOutput {
public:
    StreamWrite Write(Stream, std::string_view, bool) override { return {}; }
    bool IsTerminal(Stream) override { return false; }
};

// The group file's bytes read and written to a new file, flushed to the disk.
void PlainCopy(const char* from, const char* to) {
    const std::string bytes = TempFolder::Get(from).value_or("");
    const int fd = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0)
        std::perror(to);
    close(fd);
}

void Ratios() {
    auto store = std::make_unique<CRecordStore>();
    constexpr int kRounds = 31;
    std::vector<double> read, exported, written, imported;
    for (int i = 0; i < kRounds; ++i) {
        read.push_back(MedianMilliseconds(1, [&] { CodecRead(*store); }));
        exported.push_back(MedianMilliseconds(1, [&] { Export(*store); }));
        written.push_back(MedianMilliseconds(1, [&] { benchmark::DoNotOptimize(CodecWrite(Loaded())); }));
        imported.push_back(MedianMilliseconds(1, [&] { Import(*store); }));
    }
    std::printf("full group, %zu bytes in its file, %zu as CSV: codec read %.2f ms, export %.2f ms; codec write "
                "%.2f ms, import %.2f ms (medians of %d rounds)\n",
                GroupBytes().size(), CsvText().size(), Median(read), Median(exported), Median(written), Median(imported),
                kRounds);

    // The whole commands on files, for reference.
    TempFolder folder;
    TempFolder::Put("Big", GroupBytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Big"}));
    TempFolder::Put("big.csv", CsvText());
    const std::string list = TempFolder::Get("fileconfig.ctrl").value_or("");
    Quiet quiet;
    std::vector<double> copied, exportRun, importRun;
    for (int i = 0; i < 11; ++i) {
        copied.push_back(MedianMilliseconds(1, [&] { PlainCopy("Big", "copy"); }));
        exportRun.push_back(MedianMilliseconds(1, [&] { RunTool({"export", "Big", "--out", "out.csv"}, quiet); }));
        importRun.push_back(MedianMilliseconds(1, [&] { RunTool({"import", "big.csv", "--group", "New"}, quiet); }));
        if (!TempFolder::Get("New"))
            std::printf("the import wrote no group\n");
        unlink("New");
        TempFolder::Put("fileconfig.ctrl", list);
    }
    std::printf("on files: tolvek-data export --out %.2f ms, import %.2f ms; a plain copy of the group file's bytes "
                "(flushed) %.2f ms\n", Median(exportRun), Median(importRun), Median(copied));
    PrintRatioLine("export", exported, read, 3);
    PrintRatioLine("import", imported, written, 4);
}

}  // namespace

BENCHMARK(BM_CodecRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    Ratios();
    benchmark::Shutdown();
    return 0;
}
