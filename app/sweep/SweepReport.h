#pragma once
#include <string>
#include <vector>

#include "app/sweep/RowStats.h"
#include "app/sweep/SweepResult.h"

// Writes a sweep's outputs into its folder: sweep.jsonl (one line per match), rows.csv (one line
// per row) and report.html, a page with the charts inline (drawn by gnuplot, also kept as PNG).
class SweepReport {
public:
    explicit SweepReport(std::string outDir) : _outDir(std::move(outDir)) {}

    // False (and `error`) when a file cannot be written; missing charts are only a warning.
    bool Write(const std::vector<SweepResult>& results, std::string& error) const;

    static constexpr const char* ChartNames[] = {"win_rate", "match_length", "loss_causes"};

private:
    bool WriteCharts(const std::vector<RowStats>& rows, const std::vector<SweepResult>& results, std::string& why) const;
    std::string Page(const std::vector<RowStats>& rows, const std::vector<SweepResult>& results, bool charts) const;
    std::string _outDir;
};
