#pragma once
// The console's table of a Google Benchmark run (the aggregates of repeated
// runs, or the one run), and the summary lines that scripts/bench collects: a
// benchmark's time over its floor's, repetition by repetition (PrintRatioLine),
// of a counter that the benchmarks set: `counter` seconds per run of what
// they measure.
#include "bench/summary_line.h"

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
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool repeated = run.run_type == Run::RT_Iteration && run.repetitions > 1;
            if (!repeated)
                shown.push_back(run);
            const auto counter = run.counters.find(m_counter);
            if (run.run_type == Run::RT_Iteration && counter != run.counters.end())
                m_milliseconds[run.run_name.str()].push_back(1000 * counter->second.value);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The median of the benchmark's times over the floor's; 0 when either did not run.
    double Ratio(const std::string& name, const std::string& floor) const {
        const auto time = m_milliseconds.find(name), base = m_milliseconds.find(floor);
        return time != m_milliseconds.end() && base != m_milliseconds.end() ? Median(time->second) / Median(base->second)
                                                                            : 0;
    }

    // ratio LABEL VALUEx goal <=GOALx (min-max ..., excess ...), when both ran.
    void PrintRatio(const char* label, const std::string& name, const std::string& floor, double goal) const {
        const auto time = m_milliseconds.find(name), base = m_milliseconds.find(floor);
        if (time != m_milliseconds.end() && base != m_milliseconds.end())
            PrintRatioLine(label, time->second, base->second, goal);
    }

private:
    std::string m_counter;
    std::map<std::string, std::vector<double>> m_milliseconds;  // each run's, in the order they ran
};
