// A search that scans a full group (5000 records x 30 properties) and finds
// nothing, beside a plain scan of the same cells for the same text (strstr,
// no case folding) as the floor. Each benchmark reports vs_plain: its time per
// scan over the floor's best, measured in the same run; the summary line
// gives the program's default search (neither option set) over the floor,
// each the median of the repetitions.
#include "bench/search_group.h"
#include "bench/summary_reporter.h"
#include "search/record_scan.h"
#include "support/cp1251.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

CRecordStore& Group() {
    static const std::unique_ptr<CRecordStore> group = [] {
        auto store = std::make_unique<CRecordStore>();
        const std::vector<std::string> values = SearchGroupValues();
        store->m_recordCount = MAX_RECORDS;
        store->m_propertyCount = MAX_PROPERTIES;
        for (int r = 0; r < MAX_RECORDS; ++r)
            for (int p = 0; p < MAX_PROPERTIES; ++p) {
                const std::string& value = values[size_t(r) * MAX_PROPERTIES + p];
                store->m_records[r][p] = CString(value.data(), static_cast<int>(value.size()));
            }
        return store;
    }();
    return *group;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of several plain scans, in seconds.
double FloorSeconds() {
    static const double floor = [] {
        double best = 1e9;
        for (int run = 0; run < 20; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PlainScan(Group(), kAbsentText.c_str()));
            best = std::min(best, Seconds(start));
        }
        return best;
    }();
    return floor;
}

void Report(benchmark::State& state, double seconds, int found) {
    if (found != -1)
        state.SkipWithError("the text that no value holds was found");
    state.SetItemsProcessed(state.iterations() * int64_t{MAX_RECORDS} * MAX_PROPERTIES);
    state.counters["seconds_per_scan"] = seconds / static_cast<double>(state.iterations());
    state.counters["vs_plain"] = seconds / static_cast<double>(state.iterations()) / FloorSeconds();
}

// Options: match case, whole value.
void BM_FindNothing(benchmark::State& state) {
    const CRecordStore& store = Group();
    FloorSeconds();
    const UpperCaseTable upper = Cp1251UpperCase();
    const bool matchCase = state.range(0) != 0, wholeValue = state.range(1) != 0;
    double seconds = 0;
    int found = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RecordMatcher matcher(kAbsentText.c_str(), matchCase, wholeValue, upper);
        found = FindNextRecord(store.m_records, store.m_recordCount, store.m_propertyCount, 0, matcher);
        benchmark::DoNotOptimize(found);
        seconds += Seconds(start);
    }
    Report(state, seconds, found);
}

void BM_PlainScan(benchmark::State& state) {
    const CRecordStore& store = Group();
    FloorSeconds();
    double seconds = 0;
    int found = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        found = PlainScan(store, kAbsentText.c_str());
        benchmark::DoNotOptimize(found);
        seconds += Seconds(start);
    }
    Report(state, seconds, found);
}

}  // namespace

BENCHMARK(BM_FindNothing)->ArgNames({"match_case", "whole_value"})->Args({0, 0})->Args({1, 0})->Args({0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter("seconds_per_scan");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.PrintRatio("find", "BM_FindNothing/match_case:0/whole_value:0", "BM_PlainScan", 1.5);
    benchmark::Shutdown();
    return 0;
}
