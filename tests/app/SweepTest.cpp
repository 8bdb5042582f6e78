/*
 * Starts the built program with a command line and judges it by its exit code, its printed text
 * and the files it leaves. Everything it writes goes below the fixture's temporary folder, which
 * is removed after each test. Read and Lines turn output files into lines to compare, and the
 * expected maps and rules come from the level tables linked into the test itself. Output that is
 * parsed as JSON is taken from stdout or from a file, while error texts are searched for in stdout
 * and stderr merged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"
#include "game/GameEnum.h"
#include "game/LevelModels.h"

namespace {

// With stderr kept: the sweep's errors and progress are read from it.
ProgramResult RunWithErrors(const std::string& args, const std::string& environment = "") {
    // Both streams end up mixed in Out, so it suits searching for a message, not parsing. The
    // environment text is put directly before the program's path and must end with a space.
    return RunProgram(args, environment, true);
}

std::string Read(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, so callers have to check for content
    // as well.
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Blank lines are dropped, so the counts below are of lines with content only.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST_F(ProgramTest, SweepWritesItsThreeOutputsAndTheSameResultsForAnyNumberOfWorkers) {
    // Two folders, so the second run cannot overwrite the files the first is compared by.
    const std::string one = _dir + "/one", three = _dir + "/three";
    // Rows 0-1 include both ends: 2 rows with 2 seeds each make the 4 matches expected below.
    ProgramResult a = RunWithErrors("--sweep --rows 0-1 --seeds 2 --jobs 1 --out " + one);
    ASSERT_EQ(a.ExitCode, 0) << a.Out;
    ProgramResult b = RunWithErrors("--sweep --rows 0-1 --seeds 2 --jobs 3 --out " + three);
    ASSERT_EQ(b.ExitCode, 0) << b.Out;
    EXPECT_NE(a.Out.find("4/4 matches"), std::string::npos) << a.Out;  // the progress line

    const std::string jsonl = Read(one + "/sweep.jsonl");
    // Compared byte for byte, so neither the results nor the order of the lines may depend on
    // which worker finishes first. Two missing files would also be equal; the line count below
    // rules that out.
    EXPECT_EQ(jsonl, Read(three + "/sweep.jsonl"));
    const std::vector<std::string> lines = Lines(jsonl);
    ASSERT_EQ(lines.size(), 4u);
    // Pairs of row and seed: all seeds of a row come before the next row, and seeds count from 1.
    const std::array<std::pair<int, unsigned>, 4> order = {{{0, 1}, {0, 2}, {1, 1}, {1, 2}}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.at("table"), "campaign");
        EXPECT_EQ(j.at("row"), order[i].first);
        EXPECT_EQ(j.at("seed"), order[i].second);
        const LevelConfig row = LevelModels::DataList()[static_cast<size_t>(order[i].first)];
        EXPECT_EQ(j.at("map"), row.Id);
        EXPECT_EQ(j.at("rule"), GameEnum::ToString(row.LevelType));
        const std::string outcome = j.at("outcome");
        EXPECT_TRUE(outcome == "win" || outcome == "lose") << lines[i];
        // Compares two truth values, so a win with a cause fails just as a loss without one does.
        EXPECT_EQ(j.at("cause") == "", outcome == "win") << lines[i];
        for (const char* key : {"character", "seconds", "found", "total", "items", "deaths", "revives"})
            EXPECT_TRUE(j.contains(key)) << key;
    }

    // A header and one line per row: the two seeds of a row are summed up in one line.
    const std::vector<std::string> csv = Lines(Read(one + "/rows.csv"));
    ASSERT_EQ(csv.size(), 3u);
    // Finding the text at position 0 makes this a prefix test, so more columns may follow these.
    EXPECT_EQ(csv[0].rfind("table,row,map,rule,character,matches,wins,win_rate,median_seconds", 0), 0u) << csv[0];
    EXPECT_EQ(csv[1].rfind("campaign,0,", 0), 0u) << csv[1];
    EXPECT_EQ(csv[2].rfind("campaign,1,", 0), 0u) << csv[2];

    const std::string html = Read(one + "/report.html");
    EXPECT_NE(html.find("<svg"), std::string::npos) << "charts missing (is gnuplot installed?)";
    EXPECT_EQ(html.find("<script"), std::string::npos);  // self-contained, nothing to fetch
    for (const char* chart : {"win_rate", "match_length", "loss_causes"})
        EXPECT_TRUE(std::filesystem::exists(one + "/charts/" + chart + ".png")) << chart;
}

// For role row 5 the map is worked out as (5 + 2) % 4 = 3, while character and rule come from the
// role table.
TEST_F(ProgramTest, ARoleRowPlaysItsCharacterOnTheMapOfASavedRow) {
    constexpr int Row = 5;
    ProgramResult r = RunProgram("--headless --autoplay --matches 1 --seed 2 --sweep-row role:" + std::to_string(Row) + " " + DataDir());
    ASSERT_EQ(r.ExitCode, 0);
    // The last stdout line is the match record; stderr is discarded here, so no log line can take
    // its place.
    const nlohmann::json j = nlohmann::json::parse(Lines(r.Out).back());
    const LevelConfig role = LevelModels::DataRoleList()[Row];
    EXPECT_EQ(j.at("character"), GameEnum::ToString(role.CharacterType));
    EXPECT_EQ(j.at("rule"), GameEnum::ToString(role.LevelType));
    EXPECT_EQ(j.at("map"), (Row + 2) % 4);
}

// Each case must end with exit code 2 and its own message, so failing for a different reason does
// not pass.
TEST_F(ProgramTest, BadSweepArgumentsFailWithAClearError) {
    const std::string file = _dir + "/plain-file";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // cases run. A folder below a plain file cannot be created by any user, root included.
    std::ofstream(file) << "x";
    const struct {
        std::string Args;
        const char* Message;
    } cases[] = {
        {"--sweep --rows 3-1 --out " + _dir, "--rows takes a range"},
        {"--sweep --rows 0-99 --out " + _dir, "outside the campaign's rows 0-54"},
        {"--sweep --rows 0-0", "--sweep needs --out DIR"},
        {"--sweep --rows 0-0 --out " + file + "/sub", "cannot create the output folder"},
        {"--sweep --jobs -1 --out " + _dir, "--jobs takes a whole number"},
        {"--headless --autoplay --sweep-row role:28 " + DataDir(), "the role table has rows 0 to 27"},
        {"--headless --autoplay --sweep-row story:1 " + DataDir(), "--sweep-row takes campaign:ROW or role:ROW"},
    };
    for (const auto& c : cases) {
        ProgramResult r = RunWithErrors(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Args;
        EXPECT_NE(r.Out.find(c.Message), std::string::npos) << c.Args << "\n"
                                                            << r.Out;
    }
}

}  // namespace

namespace {

// The demo: without --headless the autopilot plays on screen (an offscreen window where there is
// no display), the same taps as in headless runs.
TEST_F(ProgramTest, AutoplayInTheWindowPlaysAMatchOnScreen) {
    // The graphics driver keeps memory to the end of the process; the sanitizer build would call it a leak.
    ProgramResult r = RunWithErrors("--autoplay --frames 900 --seed 3 --screenshot " + _dir + "/demo.png " + DataDir(),
                                    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ");
    // Skips only when the window reported an error and no screenshot was announced. A run that
    // fails after its screenshot still reaches the assertion below.
    if (r.ExitCode != 0 && r.Out.find("[error] Window: ") != std::string::npos && r.Out.find("Window: screenshot") == std::string::npos)
        GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(r.ExitCode, 0) << r.Out;
    EXPECT_NE(r.Out.find("Window: screenshot"), std::string::npos) << r.Out;
    // The data folder is new, so play begins at row 0.
    EXPECT_NE(r.Out.find("Autopilot: playing row 0"), std::string::npos) << r.Out;
}

}  // namespace
