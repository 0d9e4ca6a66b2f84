// Writing and reading a full group (5000 records x 30 properties) to and from
// memory, beside a plain memcpy of the same number of bytes as the floor. The
// read that counts is the one into a fresh store, as at start-up: every value
// gets a new text buffer. A reload into a store that holds the group already
// (a switch back and forth between groups of one shape) reuses them and is
// shown beside it. At the end the codec's ratios to the floor, measured in the
// same run: the median time per group of each over the floor's median.
#include "bench/reused_memory_file.h"
#include "bench/summary_reporter.h"
#include "framework/portable/archive.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kCells = int64_t{MAX_PROPERTIES} * MAX_RECORDS;

struct QuietView : GroupFileView {
    int position = 0;
    void SetProgress(int p) override { position = p; }
    int ColumnWidth(int column) override { return 100 + column; }
};

// Values of 0 to 40 bytes, about a third of them Cyrillic (Windows-1251
// letters 0xC0..0xFF), from a fixed xorshift sequence.
std::unique_ptr<CRecordStore> FullGroup() {
    auto store = std::make_unique<CRecordStore>();
    uint32_t state = 2463534242u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    char text[40];
    store->m_propertyCount = MAX_PROPERTIES;
    store->m_recordCount = MAX_RECORDS;
    for (int i = 0; i < MAX_PROPERTIES; ++i)
        store->m_properties[i].name = "\xD1\xE2\xEE\xE9\xF1\xF2\xE2\xEE";  // "property" in Russian
    for (auto& row : store->m_records) {
        for (CString& value : row) {
            const int length = static_cast<int>(next() % 41);
            const bool cyrillic = next() % 3 == 0;
            for (int k = 0; k < length; ++k)
                text[k] = static_cast<char>(cyrillic ? 0xC0 + next() % 64 : 'a' + next() % 26);
            value = CString(text, length);
        }
    }
    return store;
}

CRecordStore& Group() {
    static const std::unique_ptr<CRecordStore> group = FullGroup();
    return *group;
}

std::vector<unsigned char> Write(CRecordStore& store) {
    CMemFile file;
    QuietView view;
    {
        CArchive ar(&file, CArchive::store);
        SerializeGroup(ar, store, view);
        ar.Close();
    }
    return file.Bytes();
}

const std::vector<unsigned char>& GroupBytes() {
    static const std::vector<unsigned char> bytes = Write(Group());
    return bytes;
}

void Report(benchmark::State& state, double seconds) {
    const auto bytes = static_cast<int64_t>(GroupBytes().size());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["seconds_per_group"] = seconds / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_WriteGroup(benchmark::State& state) {
    CRecordStore& group = Group();
    QuietView view;
    ReusedMemoryFile file;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        file.Rewind();
        CArchive ar(&file, CArchive::store);
        SerializeGroup(ar, group, view);
        ar.Close();
        benchmark::DoNotOptimize(file.Data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}

// One read of the group's bytes into `store`, in seconds.
double TimedRead(CRecordStore& store) {
    const auto& bytes = GroupBytes();
    QuietView view;
    const auto start = std::chrono::steady_clock::now();
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    SerializeGroup(ar, store, view);
    benchmark::DoNotOptimize(store.m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1].GetString());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each read into a store that has never held a value, as at start-up; making
// and freeing the store is not timed. The texts' slots are those the store
// before it gave back: only the process's first read (timed apart in main)
// takes memory new from the system.
void BM_ReadGroupFresh(benchmark::State& state) {
    double seconds = 0;
    bool whole = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<CRecordStore>();
        state.ResumeTiming();
        seconds += TimedRead(*store);
        whole = whole && store->m_recordCount == MAX_RECORDS;
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    if (!whole)
        state.SkipWithError("the group did not read back whole");
    Report(state, seconds);
}

void BM_ReadGroupReload(benchmark::State& state) {
    auto store = std::make_unique<CRecordStore>();
    TimedRead(*store);
    double seconds = 0;
    for (auto _ : state)
        seconds += TimedRead(*store);
    if (store->m_recordCount != MAX_RECORDS)
        state.SkipWithError("the group did not read back whole");
    Report(state, seconds);
}

void BM_MemcpyFloor(benchmark::State& state) {
    const auto& source = GroupBytes();
    std::vector<unsigned char> target(source.size());
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}

}  // namespace

BENCHMARK(BM_WriteGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroupFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroupReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GroupBytes();
    const double first = TimedRead(*std::make_unique<CRecordStore>());
    SummaryReporter reporter("seconds_per_group");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    std::printf("first read of the process (every text slot new from the system): %.1f ms\n", first * 1e3);
    if (const double reload = reporter.Ratio("BM_ReadGroupReload", "BM_MemcpyFloor"); reload > 0)
        std::printf("reload into a store that holds the group already: %.1fx memcpy\n", reload);
    reporter.PrintRatio("codec-read", "BM_ReadGroupFresh", "BM_MemcpyFloor", 20);
    reporter.PrintRatio("codec-write", "BM_WriteGroup", "BM_MemcpyFloor", 15);
    benchmark::Shutdown();
    return 0;
}
