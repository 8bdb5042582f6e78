#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/WidgetPath.h"
#include "engine/core/GameObject.h"
#include "game/world/Trap.h"
#include "support/RealGameFixture.h"

namespace {

class EndOfMatchScenarioTest : public RealGameFixture {};

// A win through the rating prompt (the first result) and the results popup to the next row's match.
TEST_F(EndOfMatchScenarioTest, AWinReachesTheResultsAndTheNextMatch) {
    ReturningPlayer(0);
    Boot();
    ASSERT_TRUE(DismissStartPopups());
    ASSERT_TRUE(Do(R"({"autopilot": true})"));
    ASSERT_TRUE(WaitFor("won", 120));
    ASSERT_TRUE(Do(R"({"autopilot": false})"));
    ASSERT_TRUE(WaitForPopup("PopupRate", 10));
    ASSERT_TRUE(TapAndSettle("PopupRate/PanelMain/Star5"));
    ASSERT_TRUE(WaitForPopup("PopupWin", 10));
    EXPECT_EQ(Match().State, "won");
    ASSERT_TRUE(TapWhenShown("PopupWin/PanelMain/ButtonNoThanks", 10));
    ASSERT_TRUE(WaitFor("home", 15));
    EXPECT_EQ(Match().PlayId, 1) << "the campaign moved on";
    ASSERT_TRUE(Wait(0.5));
    ASSERT_TRUE(PlayFromHome());
    EXPECT_EQ(Match().PlayId, 1);
    ExpectNoEmptySingletons();
}

// Caught (here by the level's trap): the lose offer, declined, shows the results; a finished match
// moves the campaign on, lost or won.
TEST_F(EndOfMatchScenarioTest, ADeathReachesTheLoseOfferAndDecliningItTheResultsAndTheNextMatch) {
    ASSERT_TRUE(PlayRow(0));
    // The first rows keep the level's trap switched off; switched back on, it catches as anywhere.
    engine::GameObject* trapObject = WidgetPath::Find("Mission_0/Trap");
    ASSERT_NE(trapObject, nullptr);
    trapObject->SetActive(true);
    Trap* trap = trapObject->GetComponent<Trap>();
    ASSERT_NE(trap, nullptr);
    PutPlayerAt(trap->transform()->Position());
    ASSERT_TRUE(WaitFor("lost", 2));
    EXPECT_TRUE(Match().Player.Dead);
    ASSERT_TRUE(WaitForPopup("PopupLose", 5));
    ASSERT_TRUE(TapWhenShown("PopupLose/PanelMain/ButtonNoThanks", 10));
    ASSERT_TRUE(WaitForPopup("PopupRate", 5)) << "the first result asks for a rating, lost or not";
    ASSERT_TRUE(TapAndSettle("PopupRate/PanelMain/ButtonExit"));
    ASSERT_TRUE(WaitForPopup("PopupWin", 5));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupWin"});
    ASSERT_TRUE(TapWhenShown("PopupWin/PanelMain/ButtonNoThanks", 10));
    ASSERT_TRUE(WaitFor("home", 15));
    EXPECT_EQ(Match().PlayId, 1);
    ASSERT_TRUE(Wait(0.5));
    ASSERT_TRUE(PlayFromHome());
    ExpectNoEmptySingletons();
}

}  // namespace
