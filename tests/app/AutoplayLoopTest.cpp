/*
 * Runs the built program headless on autoplay with a fixed seed, then cross-checks three accounts
 * of the same matches: the JSON lines it prints, its analytics log and its saved record. The
 * fixture supplies a reader for each, and Play has to come first because the other two read what
 * that run left in the data directory. One test declines the offers, the other watches them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunProgram.h"

namespace {

using nlohmann::json;

// Keeps just the lines that open with a brace, so other output is skipped; a line that opens so
// but is not valid JSON makes the parse throw and fails the test.
std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(json::parse(line));
    return lines;
}

// The whole loop from the splash: every match through its results popup, the scene reloaded each
// time, and the saved record and the analytics log agreeing with what was printed.
class AutoplayLoopTest : public ProgramTest {
protected:
    std::vector<json> Play(int matches, const std::string& offers) {
        ProgramResult r = RunProgram("--headless --autoplay --matches " + std::to_string(matches) + " --offers " + offers +
                                     " --seed 7 " + DataDir());
        EXPECT_EQ(r.ExitCode, 0) << r.Out;
        return JsonLines(r.Out);
    }
    json SavedRecord() {
        ProgramResult dump = RunProgram("--dump-prefs " + DataDir());
        EXPECT_EQ(dump.ExitCode, 0);
        json prefs = json::parse(dump.Out);
        // Parsed a second time because the preference value is itself a string of JSON.
        return json::parse(prefs.at("vexConfig").get<std::string>());
    }
    std::map<std::string, int> AnalyticsCounts() {
        std::map<std::string, int> counts;
        std::ifstream in(_dir + "/analytics.jsonl");
        // A missing log gives an empty map, and operator[] then reads 0 for an event that was not
        // logged.
        for (std::string line; std::getline(in, line);) ++counts[json::parse(line).at("name").get<std::string>()];
        return counts;
    }
};

TEST_F(AutoplayLoopTest, DecliningEveryOfferPlaysTheCampaignInOrderAndKeepsTheBooksStraight) {
    constexpr int Matches = 4;
    std::vector<json> lines = Play(Matches, "decline");
    ASSERT_EQ(lines.size(), static_cast<size_t>(Matches));
    std::map<std::string, int> events = AnalyticsCounts();
    int gold = 0, diamond = 0;
    for (int i = 0; i < Matches; ++i) {
        const json& m = lines[i];
        SCOPED_TRACE(m.dump());
        EXPECT_EQ(m.at("play_id"), i);
        const std::string outcome = m.at("outcome");
        ASSERT_TRUE(outcome == "win" || outcome == "lose");
        EXPECT_EQ(m.at("result_video"), false);
        EXPECT_EQ(m.at("revives"), 0);
        // Every match pays something, a declined offer never more than the plain results.
        EXPECT_GT(m.at("gold").get<int>(), gold);
        EXPECT_GE(m.at("diamond").get<int>(), diamond);
        // These are running totals, not payouts: each match is compared with the one before, and
        // the last pair must equal the saved record.
        gold = m.at("gold");
        diamond = m.at("diamond");
        const std::string id = std::to_string(i);
        EXPECT_EQ(events["Play_" + id], 1);
        EXPECT_EQ(events[(outcome == "win" ? "Win_" : "Lose_") + id], 1);
        EXPECT_EQ(events[(outcome == "win" ? "Lose_" : "Win_") + id], 0);
    }
    EXPECT_EQ(events["WatchAds"], 0);
    // The rating prompt comes once, after the first result.
    EXPECT_EQ(lines[0].at("rated"), 4);
    for (int i = 1; i < Matches; ++i) EXPECT_FALSE(lines[i].contains("rated"));

    json record = SavedRecord();
    EXPECT_EQ(record.at("GameData").at("Gold"), gold);
    EXPECT_EQ(record.at("GameData").at("Diamond"), diamond);
    // Play ids start at 0, so after matches 0 to 3 the record must hold 4.
    EXPECT_EQ(record.at("LevelData").at("PlayId"), Matches);
}

TEST_F(AutoplayLoopTest, WatchingEveryOfferPaysTheVideosAndReportsThem) {
    constexpr int Matches = 2;
    std::vector<json> lines = Play(Matches, "watch");
    ASSERT_EQ(lines.size(), static_cast<size_t>(Matches));
    int videos = 0;
    for (const json& m : lines) {
        SCOPED_TRACE(m.dump());
        EXPECT_EQ(m.at("result_video"), true);
        // One video for the results popup plus one per continue: a match with one revive and no
        // extra time adds 2.
        videos += 1 + m.at("revives").get<int>() + m.at("extra_time").get<int>();
    }
    std::map<std::string, int> events = AnalyticsCounts();
    EXPECT_EQ(events["WatchAds"], videos);
    json record = SavedRecord();
    EXPECT_EQ(record.at("GameData").at("Gold"), lines.back().at("gold"));
    EXPECT_EQ(record.at("GameData").at("Diamond"), lines.back().at("diamond"));
}

}  // namespace
