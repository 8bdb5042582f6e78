/*
 * Runs a balance sweep by starting this same program once per match and collecting what each run
 * prints. RunSweep checks the options and the output folder first, so bad input ends with code 2
 * before a worker starts. It then builds one command per job, lets the pool run them, and passes
 * the results to SweepReport. One index ties a job, its command, its result and its work folder
 * together, so these lists must stay in step.
 */
#include "app/sweep/BalanceSweep.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/sweep/SweepJob.h"
#include "app/sweep/SweepReport.h"
#include "app/sweep/SweepResult.h"
#include "app/sweep/TextFile.h"
#include "app/sweep/WorkerPool.h"
#include "game/LevelModels.h"

namespace fs = std::filesystem;

namespace {

// A bar on stderr, redrawn in place on a terminal; into a log, one line at every tenth.
void ShowProgress(size_t done, size_t total, double elapsed) {
    // Both statics live as long as the process, so the tenths are tracked for a single sweep.
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    static size_t lastTenth = 0;
    const size_t tenth = total ? done * 10 / total : 10;
    // In a log, the first and last calls get through, and otherwise only a new tenth does: of 200
    // matches, the 19th is still in tenth 0 and prints nothing, the 20th starts tenth 1 and
    // prints.
    if (!terminal && done > 0 && done < total && tenth == lastTenth) return;
    lastTenth = tenth;
    constexpr int Width = 30;
    const int filled = total ? static_cast<int>(Width * done / total) : Width;
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    // The time left assumes the average rate so far: 15 of 60 matches done in 30 s is 0.5 a
    // second, so the other 45 need 90 s, shown as 1:30. A rate of 0, as at the start, shows 0:00.
    const int left = rate > 0 ? static_cast<int>(static_cast<double>(total - done) / rate + 0.5) : 0;
    std::fprintf(stderr, "%ssweep [%s%s] %zu/%zu matches  %.1f/s  %d:%02d left%s", terminal ? "\r" : "",
                 std::string(filled, '#').c_str(), std::string(Width - filled, '-').c_str(), done, total, rate, left / 60,
                 left % 60, terminal && done < total ? " " : "\n");
    std::fflush(stderr);
}

bool CheckOutDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the output folder \"" + dir + "\"" + (ec ? ": " + ec.message() : "");
        return false;
    }
    // A folder can exist and still refuse files, so a small file is written as a trial. The stream
    // is closed before it is tested, because a buffered write may fail only when it is flushed.
    const fs::path probe = fs::path(dir) / ".sweep-write-check";
    std::ofstream out(probe);
    out << "ok";
    out.close();
    const bool ok = static_cast<bool>(out);
    fs::remove(probe, ec);
    if (!ok) error = "cannot write into the output folder \"" + dir + "\"";
    return ok;
}

}  // namespace

int RunSweep(const SweepOptions& options, const std::string& program, const std::string& assetsDir) {
    const int campaignRows = static_cast<int>(LevelModels::DataList().size());
    const int last = options.LastRow < 0 ? campaignRows - 1 : options.LastRow;
    // An empty campaign is refused here as well: the default last row becomes -1, which is below
    // any first row.
    if (options.FirstRow < 0 || options.FirstRow > last || last >= campaignRows) {
        std::cerr << "hideseek: --rows " << options.FirstRow << "-" << last << " is outside the campaign's rows 0-"
                  << campaignRows - 1 << "\n";
        return 2;
    }
    if (options.OutDir.empty()) {
        std::cerr << "hideseek: --sweep needs --out DIR\n";
        return 2;
    }
    std::string error;
    if (!CheckOutDir(options.OutDir, error)) {
        std::cerr << "hideseek: " << error << "\n";
        return 2;
    }

    const std::vector<SweepJob> jobs = SweepJobs(options);
    const int workers = options.Jobs > 0 ? options.Jobs : WorkerPool::Cores();
    const fs::path work = fs::path(options.OutDir) / "work";
    // Leftovers of an earlier sweep go first, so an old out.jsonl or old records can't pass for
    // this run's.
    fs::remove_all(work);
    fs::create_directories(work);

    std::vector<WorkerPool::Command> commands;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const fs::path dir = work / ("match-" + std::to_string(i));
        fs::create_directories(dir);
        // Each worker plays one match with a data folder of its own, so workers running side by
        // side share no records and each match starts from none.
        std::vector<std::string> argv = {program, "--headless", "--autoplay", "--matches", "1", "--seed", std::to_string(jobs[i].Seed),
                                         "--data-dir", dir.string(), "--sweep-row", jobs[i].RowArgument()};
        if (!assetsDir.empty()) argv.insert(argv.end(), {"--assets", assetsDir});
        commands.push_back({argv, (dir / "out.jsonl").string(), (dir / "log.txt").string(), ""});
    }

    std::cerr << "sweep: " << jobs.size() << " matches in " << workers << " worker" << (workers == 1 ? "" : "s") << "\n";
    std::vector<SweepResult> results(jobs.size());
    size_t done = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    ShowProgress(0, jobs.size(), 0);
    // Matches may end in any order; writing to results[i] keeps the job order, which
    // RowStats::Gather relies on. The callback counts without a lock, so it must not run on two
    // threads at once.
    WorkerPool(workers).Run(commands, [&](size_t i, int code) {
        SweepResult& r = results[i];
        r.Job = jobs[i];
        if (code != 0) r.Error = "the worker exited with " + std::to_string(code);
        else r.ReadWorkerOutput(TextFile::Read(commands[i].StdoutPath));
        ShowProgress(++done, jobs.size(), elapsed());
    });

    int failed = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        // The folder of a played match is removed, while a failed one keeps its log for the
        // message below.
        if (results[i].IsPlayed) {
            fs::remove_all(work / ("match-" + std::to_string(i)));
            continue;
        }
        ++failed;
        std::cerr << "sweep: " << jobs[i].RowArgument() << " seed " << jobs[i].Seed << ": " << results[i].Error << " (log: "
                  << commands[i].StderrPath << ")\n";
    }
    if (failed == 0) fs::remove_all(work);

    // The report is written even when some matches failed, so the played ones aren't lost.
    if (!SweepReport(options.OutDir).Write(results, error)) {
        std::cerr << "hideseek: " << error << "\n";
        return 2;
    }
    std::cerr << "sweep: " << jobs.size() - failed << " of " << jobs.size() << " matches played in " << elapsed() << " s; "
              << (fs::path(options.OutDir) / "report.html").string() << "\n";
    return failed == 0 ? 0 : 1;
}
