#include <gtest/gtest.h>

#include <string>

#include "support/RealGameFixture.h"

namespace {

class MatchScenarioTest : public RealGameFixture {};

TEST_F(MatchScenarioTest, ThePlayTapLeadsToARunningMatchOnTheSavedRow) {
    ReturningPlayer(0);
    Boot();
    EXPECT_EQ(Match().State, "home");
    EXPECT_TRUE(Match().Popups.empty()) << "a returning player meets no popup";
    ASSERT_TRUE(PlayFromHome());
    const MatchReport m = Match();
    EXPECT_EQ(m.PlayId, 0);
    EXPECT_EQ(m.Rule, "FindBaby");
    EXPECT_TRUE(m.Player.Exists);
    EXPECT_GT(m.TimeLeft, 0);
}

}  // namespace
