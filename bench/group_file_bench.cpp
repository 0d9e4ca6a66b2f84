// Writing and reading a full group (5000 records x 30 properties) to and from
// memory, beside a plain memcpy of the same number of bytes as the floor. At
// the end two lines give the codec's ratios to that floor, measured in the
// same run: the median time per group of each over the floor's median.
#include "bench/reused_memory_file.h"
#include "framework/portable/archive.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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

void BM_ReadGroup(benchmark::State& state) {
    const auto& bytes = GroupBytes();
    auto store = std::make_unique<CRecordStore>();
    QuietView view;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        SerializeGroup(ar, *store, view);
        benchmark::DoNotOptimize(store->m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1].GetString());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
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

// The console's table, and the median time per group of each benchmark (its
// one run's time when it ran without repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("seconds_per_group");
            if (counter == run.counters.end())
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_fromMedian[run.run_name.function_name])) {
                m_seconds[run.run_name.function_name] = counter->second.value;
                m_fromMedian[run.run_name.function_name] = median;
            }
        }
    }
    void PrintRatio(const char* label, const char* codec, double goal) {
        const auto time = m_seconds.find(codec), floor = m_seconds.find("BM_MemcpyFloor");
        if (time != m_seconds.end() && floor != m_seconds.end() && floor->second > 0)
            std::printf("ratio %s %.1fx goal <=%.0fx\n", label, time->second / floor->second, goal);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, bool> m_fromMedian;
};

}  // namespace

BENCHMARK(BM_WriteGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.PrintRatio("codec-read", "BM_ReadGroup", 30);
    reporter.PrintRatio("codec-write", "BM_WriteGroup", 20);
    benchmark::Shutdown();
    return 0;
}
