/*
 * Writes a sweep's results as a JSON-lines file, a CSV table, charts and an HTML page. Write
 * leads: it saves the played matches, has RowStats::Gather sum them up by row, and gives those
 * rows to the CSV, to WriteCharts and to Page. The charts must be drawn before the page is built,
 * because Page copies the finished SVG files into it. Failing to draw them costs the report its
 * charts and nothing else, whereas failing to write one of the other three files ends Write with
 * false.
 */
#include "app/sweep/SweepReport.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "app/sweep/TextFile.h"
#include "app/sweep/WorkerPool.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// The order is part of the chart data: RuleIndex writes the position into match_length.dat, and
// ChartScript picks its series by 0, 1 and 2.
const char* const Rules[] = {"Collect", "FindBaby", "BabyHide"};
// This order sets the lost_ columns of the CSV and columns 2 to 5 of loss_causes.dat. The titles
// in ChartScript follow it by hand, so a change here needs the same change there.
const char* const Causes[] = {"seeker", "monster", "trap", "clock"};

// An unknown rule gets 3, which no series in ChartScript selects, so its rows are absent from the
// match length chart but still stand in the CSV and the page.
int RuleIndex(const std::string& rule) {
    for (int i = 0; i < 3; ++i)
        if (rule == Rules[i]) return i;
    return 3;
}

// Joined with "|" because a comma would start a new CSV column: maps 3 and 7 read "3|7". The set
// keeps them ascending and without repeats.
std::string Maps(const RowStats& s) {
    std::string out;
    for (int m : s.Maps) out += (out.empty() ? "" : "|") + std::to_string(m);
    return out;
}

std::string Fixed(double v, int digits = 1) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(digits) << v;
    return o.str();
}

// Meant for text between tags, as quotes are left alone. Going through the input once means that
// the "&" of an entity just written isn't escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// gnuplot reads only fixed file names in its own folder: nothing a user typed reaches its script.
const char* ChartScript = R"gp(set datafile separator whitespace
set style fill solid 0.8 border -1
set grid ytics lc rgb "#dddddd"
set key top right
set yrange [0:1.05]
set ylabel "wins / matches"
set xlabel "row (campaign, then role table from r0)"
set xtics XTICS
set offsets 0.8, 0.8, 0, 0
set boxwidth 0.8
set title "Win rate per row"
plot "win_rate.dat" using 1:($3==0?$2:1/0) with boxes lc rgb "#3b82f6" title "campaign", \
     "" using 1:($3==1?$2:1/0) with boxes lc rgb "#f59e0b" title "role table"
OUT(win_rate)
set autoscale y
set yrange [0:*]
set ylabel "seconds (median, quartiles)"
set title "Match length per row by rule"
plot "match_length.dat" using 1:($5==0?$2:1/0):3:4 with yerrorbars pt 7 lc rgb "#10b981" title "Collect", \
     "" using 1:($5==1?$2:1/0):3:4 with yerrorbars pt 7 lc rgb "#ef4444" title "FindBaby", \
     "" using 1:($5==2?$2:1/0):3:4 with yerrorbars pt 7 lc rgb "#8b5cf6" title "BabyHide"
OUT(match_length)
set style data histograms
set style histogram rowstacked
set boxwidth 0.6
unset xlabel
set offsets 0, 0, 0, 0
set xtics autofreq
set ylabel "lost matches"
set title "Causes of loss per map"
plot "loss_causes.dat" using 2:xtic(1) lc rgb "#ef4444" title "seeker", \
     "" using 3 lc rgb "#8b5cf6" title "monster", \
     "" using 4 lc rgb "#f59e0b" title "trap", \
     "" using 5 lc rgb "#64748b" title "clock"
OUT(loss_causes)
)gp";

// Every fifth row of each table gets a label; role rows read "r0", "r5" ...
std::string RowTics(const std::vector<RowStats>& rows, int roleOffset) {
    // Builds gnuplot's list of label and position pairs. With a role offset of 43, campaign row 5
    // gives "5" 5 and role row 5 gives "r5" 48, the same x that WriteCharts uses for the data.
    std::string tics;
    for (const RowStats& s : rows) {
        if (s.Row % 5 != 0) continue;
        const bool role = s.Table == SweepJob::Role;
        tics += (tics.empty() ? "" : ", ") + std::string("\"") + (role ? "r" : "") + std::to_string(s.Row) + "\" " +
                std::to_string(s.Row + (role ? roleOffset : 0));
    }
    return "(" + tics + ")";
}

// Each chart goes out twice: SVG for the page, PNG for documents.
std::string ExpandOutputs(std::string script, const std::string& xtics) {
    // The loop ends because the inserted list holds just numbers, quotes, commas, brackets and
    // "r", and so never the word it replaces.
    for (size_t at; (at = script.find("XTICS")) != std::string::npos;) script.replace(at, 5, xtics);
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t mark = script.find("OUT(", at);
        if (mark == std::string::npos) break;
        const size_t close = script.find(')', mark);
        // The 4 is the length of "OUT(": in OUT(win_rate) the name runs from there up to the
        // closing bracket. Page later opens charts/NAME.svg for its ChartNames, so the names in
        // the script have to match those.
        const std::string name = script.substr(mark + 4, close - mark - 4);
        out += script.substr(at, mark - at);
        out += "set terminal svg size 900,360 font \"sans,11\" background rgb \"white\"\nset output \"" + name +
               ".svg\"\nreplot\nset terminal pngcairo size 900,360 font \"sans,10\"\nset output \"" + name +
               ".png\"\nreplot\nunset output\n";
        at = close + 1;
    }
    out += script.substr(at);
    // Nothing is drawn on the default terminal: every plot is re-drawn by the outputs after it.
    return "set terminal unknown\n" + out;
}

}  // namespace

bool SweepReport::Write(const std::vector<SweepResult>& results, std::string& error) const {
    std::string jsonl;
    // Unplayed matches are left out here, as in Gather, so all outputs count the same matches.
    for (const SweepResult& r : results)
        if (r.IsPlayed) jsonl += r.JsonLine() + "\n";
    if (!TextFile::Write(fs::path(_outDir) / "sweep.jsonl", jsonl, error)) return false;

    const std::vector<RowStats> rows = RowStats::Gather(results);
    // The header and the row loop below list the columns separately and must keep the same order.
    std::string csv = "table,row,map,rule,character,matches,wins,win_rate,median_seconds,q1_seconds,q3_seconds";
    for (const char* c : Causes) csv += std::string(",lost_") + c;
    csv += "\n";
    for (const RowStats& s : rows) {
        csv += s.Table + "," + std::to_string(s.Row) + "," + Maps(s) + "," + s.Rule + "," + s.Character + "," +
               std::to_string(s.Matches) + "," + std::to_string(s.Wins) + "," + Fixed(s.WinRate(), 3) + "," + Fixed(s.Median) +
               "," + Fixed(s.Q1) + "," + Fixed(s.Q3);
        for (const char* c : Causes) {
            // A cause that never occurred in this row is written as 0. Causes outside the list,
            // such as Gather's "other", have no column, so the lost_ columns may add up to less
            // than matches minus wins.
            auto it = s.Causes.find(c);
            csv += "," + std::to_string(it == s.Causes.end() ? 0 : it->second);
        }
        csv += "\n";
    }
    if (!TextFile::Write(fs::path(_outDir) / "rows.csv", csv, error)) return false;

    // The reason goes into a string of its own, so a missing chart is logged as a warning and
    // doesn't reach the caller as the error of the sweep.
    std::string why;
    const bool charts = WriteCharts(rows, results, why);
    if (!charts) engine::Log::Warning("Sweep: no charts in the report: ", why);
    return TextFile::Write(fs::path(_outDir) / "report.html", Page(rows, results, charts), error);
}

bool SweepReport::WriteCharts(const std::vector<RowStats>& rows, const std::vector<SweepResult>& results, std::string& why) const {
    const fs::path dir = fs::path(_outDir) / "charts";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Role rows are drawn after the campaign's, a small gap between them.
    int roleOffset = 0;
    // If the last campaign row is 39, the offset is 43: role row 0 lands on x 43 and 40 to 42 stay
    // empty.
    for (const RowStats& s : rows)
        if (s.Table == SweepJob::Campaign) roleOffset = std::max(roleOffset, s.Row + 4);
    std::string winRate, length;
    for (const RowStats& s : rows) {
        const bool role = s.Table == SweepJob::Role;
        const int x = s.Row + (role ? roleOffset : 0);
        // Columns are x, win rate and a role flag. Role row 0 with 2 wins in 3 matches gives "43
        // 0.667 1" at offset 43; the script draws each flag as its own series, as 1/0 makes
        // gnuplot skip a point.
        winRate += std::to_string(x) + " " + Fixed(s.WinRate(), 3) + " " + (role ? "1" : "0") + "\n";
        length += std::to_string(x) + " " + Fixed(s.Median) + " " + Fixed(s.Q1) + " " + Fixed(s.Q3) + " " +
                  std::to_string(RuleIndex(s.Rule)) + "\n";
    }
    std::map<int, std::map<std::string, int>> lossesByMap;
    for (const SweepResult& r : results) {
        if (!r.IsPlayed) continue;
        // The map's entry is made before the win test, so a map without a loss still gets its line
        // of zeros in the chart.
        auto& m = lossesByMap[r.Map];
        if (!r.IsWin) ++m[r.Cause];
    }
    std::string losses;
    for (const auto& [map, causes] : lossesByMap) {
        losses += "map" + std::to_string(map);
        for (const char* c : Causes) {
            auto it = causes.find(c);
            losses += " " + std::to_string(it == causes.end() ? 0 : it->second);
        }
        losses += "\n";
    }
    if (!TextFile::Write(dir / "win_rate.dat", winRate, why) || !TextFile::Write(dir / "match_length.dat", length, why) ||
        !TextFile::Write(dir / "loss_causes.dat", losses, why) || !TextFile::Write(dir / "charts.gp", ExpandOutputs(ChartScript, RowTics(rows, roleOffset)), why))
        return false;

    std::string gnuplot;
    // The loop doesn't stop at a hit, so the copy in /usr/local wins when both exist.
    for (const char* candidate : {"/usr/bin/gnuplot", "/usr/local/bin/gnuplot"})
        if (access(candidate, X_OK) == 0) gnuplot = candidate;
    if (gnuplot.empty()) {
        why = "gnuplot is not installed (Debian package gnuplot-nox)";
        return false;
    }
    // Starting from -1 means that a run which never reports an exit code counts as failed.
    int code = -1;
    // A pool of one worker runs gnuplot. The last entry is the charts folder, needed because the
    // script names its data and output files without a path.
    WorkerPool(1).Run({{{gnuplot, "charts.gp"}, (dir / "gnuplot.out").string(), (dir / "gnuplot.log").string(), dir.string()}},
                      [&](size_t, int c) { code = c; });
    if (code != 0) {
        why = "gnuplot failed (see " + (dir / "gnuplot.log").string() + ")";
        return false;
    }
    return true;
}

std::string SweepReport::Page(const std::vector<RowStats>& rows, const std::vector<SweepResult>& results, bool charts) const {
    int played = 0, wins = 0;
    // Lengths are gathered per rule from the single matches, since a median over all rows can't be
    // worked out from the rows' medians.
    std::map<std::string, std::vector<double>> byRule;
    for (const SweepResult& r : results) {
        if (!r.IsPlayed) continue;
        ++played;
        wins += r.IsWin;
        byRule[r.Rule].push_back(r.Seconds);
    }
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Balance sweep</title>\n"
            "<style>body{font-family:sans-serif;margin:2em;color:#1f2937}table{border-collapse:collapse;font-size:13px}"
            "td,th{border:1px solid #d1d5db;padding:2px 8px;text-align:right}th{background:#f3f4f6}"
            ".low{background:#fee2e2}.high{background:#dcfce7}svg{max-width:100%;height:auto}</style></head><body>\n";
    // The test on `played` avoids dividing by zero when no match finished; 45 wins in 60 matches
    // show as 75.0 %.
    html << "<h1>Balance sweep</h1>\n<p>" << played << " matches, " << wins << " won ("
         << Fixed(played ? 100.0 * wins / played : 0.0) << " %).";
    if (played < static_cast<int>(results.size())) html << " " << results.size() - played << " matches did not finish.";
    html << "</p>\n<h2>Median match by rule</h2>\n<table><tr><th>rule</th><th>matches</th><th>median s</th></tr>\n";
    for (auto& [rule, secs] : byRule) {
        // Quantile needs ascending values, so each list is sorted in place, which is why the loop
        // takes a non-const reference.
        std::sort(secs.begin(), secs.end());
        html << "<tr><td>" << Escape(rule) << "</td><td>" << secs.size() << "</td><td>" << Fixed(RowStats::Quantile(secs, 0.5))
             << "</td></tr>\n";
    }
    html << "</table>\n";
    if (charts) {
        for (const char* name : ChartNames) {
            std::string svg = TextFile::Read(fs::path(_outDir) / "charts" / (std::string(name) + ".svg"));
            // The file opens with an XML declaration that has no place inside an HTML body, so the
            // copy starts at the svg tag. A file without that tag leaves an empty div.
            const size_t start = svg.find("<svg");
            html << "<div>" << (start == std::string::npos ? "" : svg.substr(start)) << "</div>\n";
        }
    } else {
        html << "<p><em>Charts need gnuplot (Debian package gnuplot-nox).</em></p>\n";
    }
    html << "<h2>Rows</h2>\n<table><tr><th>table</th><th>row</th><th>map</th><th>rule</th><th>character</th><th>wins</th>"
            "<th>median s</th><th>quartiles s</th><th>losses</th></tr>\n";
    for (const RowStats& s : rows) {
        // Red marks rows won less than a fifth of the time, green those won every time. Exactly 1
        // win in 5 is 0.2 and stays plain; with 3 matches, only 0 wins is low.
        const char* cls = s.WinRate() < 0.2 ? " class=\"low\"" : s.WinRate() >= 1.0 ? " class=\"high\""
                                                                                    : "";
        std::string losses;
        // Every cause is listed here, "other" included, so these counts do add up to the row's
        // losses.
        for (const auto& [cause, n] : s.Causes) losses += (losses.empty() ? "" : ", ") + cause + " " + std::to_string(n);
        html << "<tr" << cls << "><td>" << s.Table << "</td><td>" << s.Row << "</td><td>" << Maps(s) << "</td><td>"
             << Escape(s.Rule) << "</td><td>" << Escape(s.Character) << "</td><td>" << s.Wins << "/" << s.Matches << "</td><td>"
             << Fixed(s.Median) << "</td><td>" << Fixed(s.Q1) << "–" << Fixed(s.Q3) << "</td><td>" << Escape(losses)
             << "</td></tr>\n";
    }
    html << "</table>\n</body></html>\n";
    return html.str();
}
