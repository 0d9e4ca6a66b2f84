#pragma once
// The console's table of a Google Benchmark run, and the summary lines that
// scripts/bench collects: a benchmark's time over its floor's, each the
// median of the repetitions (or the one run's time when it ran without
// repetitions) of a counter that the benchmarks set: `counter` seconds per
// run of what they measure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(const char* counter)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None), m_counter(counter) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find(m_counter);
            if (counter == run.counters.end())
                continue;
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !m_fromMedian[name])) {
                m_seconds[name] = counter->second.value;
                m_fromMedian[name] = median;
            }
        }
    }

    // The benchmark's time over the floor's; 0 when either did not run.
    double Ratio(const std::string& name, const std::string& floor) const {
        const auto time = m_seconds.find(name), base = m_seconds.find(floor);
        return time != m_seconds.end() && base != m_seconds.end() && base->second > 0 ? time->second / base->second
                                                                                      : 0;
    }

    // ratio LABEL VALUEx goal <=GOALx
    void PrintRatio(const char* label, const std::string& name, const std::string& floor, double goal) const {
        if (const double ratio = Ratio(name, floor); ratio > 0)
            std::printf("ratio %s %.1fx goal <=%gx\n", label, ratio, goal);
    }

private:
    std::string m_counter;
    std::map<std::string, double> m_seconds;
    std::map<std::string, bool> m_fromMedian;
};
