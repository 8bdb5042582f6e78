/*
 * Tests the match rules on their own, with no scene or engine step. Time is a plain number that
 * the test moves forward and passes in. The parameterised cases complete a collect, a find and a
 * hide row and expect one win each, also when the player is dead meanwhile. The last test lets the
 * clock run out on rows that are not won by time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/LevelModels.h"
#include "game/match/MatchState.h"

namespace {

// Campaign rows: 1 hide (35 s), 3 collect (5 items), 7 find (9 hiders).
struct EndCase {
    const char* Name;
    int PlayId;
    // Takes the time by reference, because ending a hide row moves the clock forward and the
    // caller keeps the new time.
    std::function<void(MatchState&, double&)> Complete;  // what ends the row in a win
};

// Each update adds 1/60 s, so a 35 s row takes about 2100 of them. The loop relies on the state to
// stop its own clock.
void RunClockOut(MatchState& state, double& now) {
    while (state.IsClockRunning()) state.Update(now += 1.0 / 60.0);
}

const EndCase Ends[] = {
    {"Collect", 3, [](MatchState& s, double&) { while (s.ItemsPicked() < s.ItemsTotal()) s.ItemPicked(); }},
    {"Find", 7, [](MatchState& s, double&) { while (s.HidersLeft() > 0) s.HiderCaught(); }},
    {"Hide", 1, RunClockOut},
};

class MatchStateEndTest : public ::testing::TestWithParam<EndCase> {
protected:
    void SetUp() override {
        state.Begin(*LevelModels::GetLevelByPlayId(GetParam().PlayId), now);
        state.Won.AddListener([this] { ++wins; });
        state.TimeUp.AddListener([this] { ++timeUps; });
    }
    MatchState state;
    double now = 0;
    int wins = 0;
    int timeUps = 0;
};

TEST_P(MatchStateEndTest, WinsOnceAndStopsTheClock) {
    GetParam().Complete(state, now);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(state.GetPhase(), MatchState::Phase::Won);
    EXPECT_FALSE(state.IsClockRunning());
    // Late events after the win must not raise it a second time.
    state.ItemPicked();
    state.HiderCaught();
    EXPECT_EQ(wins, 1) << "nothing decides a won match again";
}

// What a dead player's match completes meanwhile counts only once they play again.
TEST_P(MatchStateEndTest, NoWinWhileThePlayerIsDeadTheRebirthWins) {
    state.PlayerDied();
    // The hide row's clock still runs out while the player is dead; the win is held back until the
    // rebirth.
    GetParam().Complete(state, now);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(state.GetPhase(), MatchState::Phase::Playing);
    state.PlayerReborn();
    EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, MatchStateEndTest, ::testing::ValuesIn(Ends),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MatchStateTest, TheClockOfCollectAndFindRowsEndsInTheTimeUpOfferNotAWin) {
    for (int playId : {3, 7}) {
        MatchState state;
        double now = 0;
        int wins = 0, timeUps = 0;
        state.Won.AddListener([&] { ++wins; });
        state.TimeUp.AddListener([&] { ++timeUps; });
        state.Begin(*LevelModels::GetLevelByPlayId(playId), now);
        RunClockOut(state, now);
        EXPECT_EQ(timeUps, 1) << playId;
        EXPECT_EQ(wins, 0) << playId;
        // The clock stands at zero here, so adding 30 must leave exactly 30.
        state.AddTime(30, now);
        EXPECT_TRUE(state.IsClockRunning()) << "the offer's time starts the clock again";
        EXPECT_EQ(state.SecondsLeft(), 30);
    }
}

}  // namespace
