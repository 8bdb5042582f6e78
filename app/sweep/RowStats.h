#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/sweep/SweepResult.h"

// What the matches of one row add up to.
struct RowStats {
    std::string Table;
    int Row = 0;
    std::set<int> Maps;
    std::string Rule;
    std::string Character;
    int Matches = 0;
    int Wins = 0;
    double Median = 0, Q1 = 0, Q3 = 0;  // match seconds
    std::map<std::string, int> Causes;  // losses by cause

    double WinRate() const { return Matches ? static_cast<double>(Wins) / Matches : 0.0; }

    // Rows in the order their matches came (campaign rows, then role rows); unplayed matches are left out.
    static std::vector<RowStats> Gather(const std::vector<SweepResult>& results);
    // The q-quantile of sorted values, linearly interpolated.
    static double Quantile(const std::vector<double>& sorted, double q);
};
