#pragma once
// The summary line of one measure, as scripts/bench collects it:
//   ratio NAME VALUEx goal <=GOALx (min-max LOWx-HIGHx, excess +MS ms)
// VALUE is the median of the per-round ratios of a time to its floor's time
// in the same round, LOW and HIGH their range, MS the median of the per-round
// differences in milliseconds. Without a goal (0) it says "no goal".
#include "bench/median_time.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void PrintRatioLine(const std::string& name, const std::vector<double>& milliseconds,
                           const std::vector<double>& floorMilliseconds, double goal) {
    std::vector<double> ratios, excess;
    for (size_t round = 0; round < milliseconds.size() && round < floorMilliseconds.size(); ++round) {
        ratios.push_back(milliseconds[round] / floorMilliseconds[round]);
        excess.push_back(milliseconds[round] - floorMilliseconds[round]);
    }
    if (ratios.empty())
        return;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("ratio %s %.2fx", name.c_str(), Median(ratios));
    if (goal > 0)
        std::printf(" goal <=%gx", goal);
    else
        std::printf(" no goal");
    std::printf(" (min-max %.2f-%.2fx, excess %+.2f ms)\n", *low, *high, Median(excess));
}
