#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/ChildProgram.h"
#include "app/ExitCodes.h"
#include "app/RunProgram.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int KillRuns = 3;  // the sanitizer build is several times slower: a few runs say enough
constexpr int LongestLifeMs = 4000;
#else
constexpr int KillRuns = 10;
constexpr int LongestLifeMs = 1500;
#endif

struct Progress {
    int PlayId = 0;  // levels passed
    int Gold = 0;
    bool Exists = false;
};

// The record as the next start would read it, through the program's own --dump-prefs.
Progress Stored(const std::string& dir, std::string& problem) {
    ProgramResult dump = RunProgram("--dump-prefs --data-dir " + dir);
    Progress p;
    if (dump.ExitCode != 0) {
        problem = "--dump-prefs failed";
        return p;
    }
    const json store = json::parse(dump.Out, nullptr, false);
    if (!store.is_object()) {
        problem = "the dump is no JSON object: " + dump.Out;
        return p;
    }
    if (!store.contains("vexConfig")) return p;
    const json record = json::parse(store["vexConfig"].get<std::string>(), nullptr, false);
    if (!record.is_object()) {
        problem = "the record does not read";
        return p;
    }
    p.Exists = true;
    p.PlayId = record["LevelData"]["PlayId"].get<int>();
    p.Gold = record["GameData"]["Gold"].get<int>();
    return p;
}

std::vector<std::string> SetAsideFiles(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(dir))
        if (item.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(item.path().filename().string());
    return found;
}

// The real program, killed with SIGKILL at seeded random moments (while it starts, plays and
// saves): after every kill the store reads back cleanly, holds at least what the last printed match
// line said, and the next run continues exactly from what is stored.
TEST_F(ProgramTest, KilledAtAnyMomentTheStoreReadsBackAndProgressNeverGoesBack) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> life(30, LongestLifeMs);
    Progress before;
    int matchesSeen = 0;
    for (int run = 0; run < KillRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ChildProgram game(
            {"--headless", "--autoplay", "--matches", "1000", "--seed", std::to_string(run), "--data-dir", _dir});
        // Every third run is killed only after a finished match (however slow the machine), the
        // others at any moment, the start and the first save included.
        if (run % 3 == 2) game.ReadFor(60000, game.Lines().size() + 1);
        game.ReadFor(life(random));
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(), -SIGKILL);

        std::string problem;
        const Progress after = Stored(_dir, problem);
        ASSERT_EQ(problem, "");
        EXPECT_EQ(SetAsideFiles(_dir), std::vector<std::string>{}) << "nothing needed setting aside";
        EXPECT_GE(after.PlayId, before.PlayId) << "progress went back";
        for (size_t i = 0; i < game.Lines().size(); ++i) {
            const json line = json::parse(game.Lines()[i], nullptr, false);
            ASSERT_TRUE(line.is_object()) << game.Lines()[i];
            // Each match of a run continues from the one before: the first from what was stored.
            EXPECT_EQ(line["play_id"].get<int>(), before.PlayId + static_cast<int>(i)) << game.Lines()[i];
            ++matchesSeen;
        }
        if (!game.Lines().empty()) {
            const json last = json::parse(game.Lines().back());
            EXPECT_GE(after.PlayId, last["play_id"].get<int>() + 1) << "a printed match is not in the store";
            EXPECT_GE(after.Gold, last["gold"].get<int>()) << "gold printed is not in the store";
        }
        before = after;
    }
    EXPECT_GT(matchesSeen, 0);
}

// The store's files in a folder (the store, its backup, leftovers, the lock): name, inode, bytes.
// The analytics stand-ins' event logs are no saved progress and are left out.
std::vector<std::string> Snapshot(const std::string& dir) {
    std::vector<std::string> entries;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with("prefs.json") && name != "instance.lock") continue;
        struct stat info {};
        ::stat(item.path().c_str(), &info);
        std::ifstream in(item.path(), std::ios::binary);
        entries.push_back(item.path().filename().string() + " " + std::to_string(info.st_ino) + " " +
                          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A second instance on the same data folder says so and stops (or, with --read-only, plays without
// touching the folder); the first plays on and, stopped with SIGTERM, has saved everything.
TEST_F(ProgramTest, ASecondInstanceOnTheSameFolderStopsOrPlaysWithoutSaving) {
    ChildProgram first({"--headless", "--autoplay", "--matches", "1000", "--seed", "5", "--data-dir", _dir});
    first.ReadFor(20000, 1);
    ASSERT_EQ(first.Lines().size(), 1u) << first.Errors();
    first.Signal(SIGSTOP);  // holds still (and keeps its lock) while the others run
    const std::vector<std::string> before = Snapshot(_dir);

    ChildProgram second({"--headless", "--autoplay", "--matches", "2", "--data-dir", _dir});
    EXPECT_EQ(second.Wait(), ExitCodes::FolderInUse);
    EXPECT_NE(second.Errors().find("another instance (process " + std::to_string(first.Pid()) +
                                   ") is using the data folder " + _dir),
              std::string::npos)
        << second.Errors();
    EXPECT_TRUE(second.Lines().empty());

    ChildProgram viewer({"--headless", "--autoplay", "--matches", "1", "--read-only", "--data-dir", _dir});
    EXPECT_EQ(viewer.Wait(), ExitCodes::Done) << viewer.Errors();
    ASSERT_EQ(viewer.Lines().size(), 1u);
    EXPECT_EQ(json::parse(viewer.Lines()[0])["play_id"], 1) << "it plays on from the stored progress";
    EXPECT_NE(viewer.Errors().find("playing without saving"), std::string::npos);
    EXPECT_EQ(Snapshot(_dir), before) << "neither of them touched the folder";

    first.Signal(SIGCONT);
    first.ReadFor(300);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 128 + SIGTERM) << first.Errors();
    std::string problem;
    const Progress stored = Stored(_dir, problem);
    ASSERT_EQ(problem, "");
    const int last = json::parse(first.Lines().back())["play_id"].get<int>();
    EXPECT_EQ(last + 1, static_cast<int>(first.Lines().size()));
    // Every printed match is stored; one more may have been passed before its line was printed.
    EXPECT_GE(stored.PlayId, last + 1);
    EXPECT_LE(stored.PlayId, last + 2);
    EXPECT_GE(stored.Gold, json::parse(first.Lines().back())["gold"].get<int>());

    // The lock went with the first instance.
    ChildProgram next({"--headless", "--frames", "2", "--data-dir", _dir});
    EXPECT_EQ(next.Wait(), ExitCodes::Done) << next.Errors();
}

// In a folder it may only read, the program plays, says progress is not being saved, and does not
// end as a success.
TEST_F(ProgramTest, AFolderThatCannotBeWrittenToFailsTheRunVisibly) {
    ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).ExitCode, 0);
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::vector<std::string> args{"--headless", "--autoplay", "--matches", "1", "--data-dir", _dir};
    // Root writes through modes, so root runs the program as "nobody".
    if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root and setpriv is missing";
    const std::string prefix = geteuid() == 0 ? "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::string command = prefix + std::string(HIDESEEK_BINARY_DIR) + "/hideseek";
    for (const std::string& a : args) command += " " + a;
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    fs::permissions(_dir, fs::perms::owner_all);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ExitCodes::NotSaved) << out;
    EXPECT_NE(out.find("\"play_id\":0"), std::string::npos) << "the match was played";
    EXPECT_NE(out.find("hideseek: progress is not being saved: "), std::string::npos) << out;
    EXPECT_NE(out.find("Permission denied"), std::string::npos) << out;
}

}  // namespace
