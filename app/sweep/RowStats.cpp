/*
 * Sums up the matches row by row: Gather counts wins and causes in one pass, then sorts each row's
 * lengths and reads the quartiles with Quantile.
 */
#include "app/sweep/RowStats.h"

#include <algorithm>

double RowStats::Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    // For 10, 20, 40, 50 and q = 0.25 the position is 0.75, which gives 10 + 10 * 0.75 = 17.5. At
    // q = 1 the upper index is held at the last value.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

std::vector<RowStats> RowStats::Gather(const std::vector<SweepResult>& results) {
    std::vector<RowStats> rows;
    std::vector<std::vector<double>> seconds;
    for (const SweepResult& r : results) {
        if (!r.IsPlayed) continue;
        // Only the last row is compared, so a row's matches must stand together in `results`, or
        // it would appear twice.
        if (rows.empty() || rows.back().Table != r.Job.Table || rows.back().Row != r.Job.Row) {
            rows.push_back({});
            rows.back().Table = r.Job.Table;
            rows.back().Row = r.Job.Row;
            rows.back().Rule = r.Rule;
            rows.back().Character = r.Character;
            seconds.emplace_back();
        }
        RowStats& s = rows.back();
        s.Maps.insert(r.Map);
        ++s.Matches;
        if (r.IsWin) ++s.Wins;
        else ++s.Causes[r.Cause.empty() ? "other" : r.Cause];
        seconds.back().push_back(r.Seconds);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        std::sort(seconds[i].begin(), seconds[i].end());
        rows[i].Median = Quantile(seconds[i], 0.5);
        rows[i].Q1 = Quantile(seconds[i], 0.25);
        rows[i].Q3 = Quantile(seconds[i], 0.75);
    }
    return rows;
}
