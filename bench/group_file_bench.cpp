// Writing and reading a full group (5000 records x 30 properties) to and from
// memory, beside a plain memcpy of the same number of bytes as the floor.
// Each codec benchmark reports vs_memcpy: its time per group over the time of
// that memcpy, measured in the same run.
#include "framework/archive.h"
#include "framework/mem_file.h"
#include "storage/group_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kCells = int64_t{MAX_PROPERTIES} * MAX_RECORDS;

// The write target: memory reserved once and reused, as the floor's memcpy
// target is, so that growing a vector does not count as the codec's time.
class ReusedMemoryFile : public CMemFile {
public:
    void Rewind() { m_used = 0; }
    void Write(const void* buffer, unsigned count) override {
        if (m_bytes.size() < m_used + count)
            m_bytes.resize(m_used + count);
        std::memcpy(m_bytes.data() + m_used, buffer, count);
        m_used += count;
    }
    const unsigned char* Data() const { return m_bytes.data(); }

private:
    std::vector<unsigned char> m_bytes;
    size_t m_used = 0;
};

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

// The floor: the best of several memcpy runs of the group file's size, in seconds.
double FloorSeconds() {
    static const double floor = [] {
        const auto& source = GroupBytes();
        std::vector<unsigned char> target(source.size());
        double best = 1e9;
        for (int run = 0; run < 50; ++run) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(target.data(), source.data(), source.size());
            benchmark::ClobberMemory();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    }();
    return floor;
}

void Report(benchmark::State& state, double seconds) {
    const auto bytes = static_cast<int64_t>(GroupBytes().size());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * kCells);
    state.counters["vs_memcpy"] = seconds / static_cast<double>(state.iterations()) / FloorSeconds();
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_WriteGroup(benchmark::State& state) {
    CRecordStore& group = Group();
    FloorSeconds();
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
    FloorSeconds();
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

}  // namespace

BENCHMARK(BM_WriteGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
