/*
 * Checks what the match HUD shows: the hider and seeker counts, the notice that names a caught
 * player, the chat bubble and the name label. The count suites start a mission for the play id in
 * their row and compare the label texts with the row's strings. The notice and bubble tests call
 * the widgets directly and move time on with Seconds, looking just before and just after the
 * two-second limit.
 */
#include <string>

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "ui/hud/UI_ChatBubble.h"
#include "ui/hud/UI_Name.h"
#include "ui/hud/UI_PlayerCount.h"
#include "ui/hud/UI_WasFound.h"

namespace {

struct CountCase {
    const char* Name;
    int PlayId;
    const char* Hiders;
    const char* Seekers;
};

class PlayerCountInitTest : public HudFixture, public ::testing::WithParamInterface<CountCase> {};

// The player is counted with the side it plays.
TEST_P(PlayerCountInitTest, PlayerJoinsItsSide) {
    SpawnHud();
    PlayRow(GetParam().PlayId)->StartGame();
    EXPECT_EQ(TextOf("UI_PlayerCount/Content/TxtNumberBaby"), GetParam().Hiders);
    EXPECT_EQ(TextOf("UI_PlayerCount/Content/TxtNumberAdult"), GetParam().Seekers);
    // Both rows expect the same two icons, so they must not depend on the side the player is on.
    EXPECT_EQ(UI_PlayerCount::Instance()->IconBot->Sprite, "c_icon_baby");
    EXPECT_EQ(UI_PlayerCount::Instance()->IconEnemy->Sprite, "c_icon_dad");
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerCountInitTest,
                         ::testing::Values(CountCase{"ChildPlayer", 1, "3", "1"},     // 2 hiders + player, 1 seeker
                                           CountCase{"SeekingPlayer", 7, "9", "6"}),  // 9 hiders, 5 seekers + player
                         [](const auto& info) { return std::string(info.param.Name); });

struct DeathCountCase {
    const char* Name;
    int PlayId;
    const char* Before;
    const char* AfterDeath;  // the player's own death moves the count only when it is a hider
};

class PlayerCountDeathTest : public HudFixture, public ::testing::WithParamInterface<DeathCountCase> {};

TEST_P(PlayerCountDeathTest, CountsThePlayerOnlyWhereItHides) {
    SpawnHud();
    Mission* mission = PlayRow(GetParam().PlayId);
    mission->StartGame();
    // One bot hider leaves first, so Before is one below the starting count: 3 becomes 2 for play
    // id 1, and 9 becomes 8 for play id 7.
    mission->State().HiderCaught();
    EXPECT_EQ(TextOf("UI_PlayerCount/Content/TxtNumberBaby"), GetParam().Before);
    mission->OnPlayerDeath();
    EXPECT_EQ(TextOf("UI_PlayerCount/Content/TxtNumberBaby"), GetParam().AfterDeath);
    // Rebirth has to undo exactly what the death took: 1 goes back to 2 for the hiding player, and
    // 8 stays 8 for the others.
    mission->OnPlayerReborn();
    EXPECT_EQ(TextOf("UI_PlayerCount/Content/TxtNumberBaby"), GetParam().Before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerCountDeathTest,
                         ::testing::Values(DeathCountCase{"HidingChild", 1, "2", "1"},
                                           DeathCountCase{"SeekingMom", 7, "8", "8"},
                                           DeathCountCase{"Police", 12, "8", "8"}),
                         [](const auto& info) { return std::string(info.param.Name); });

using WasFoundTest = HudFixture;

TEST_F(WasFoundTest, SecondCatchReplacesTheNameAndRestartsTheTwoSeconds) {
    SpawnHud();
    UI_WasFound::Instance()->Show("Tom");
    EXPECT_TRUE(ActiveAt("UI_WasFound/Panel"));
    EXPECT_EQ(TextOf("UI_WasFound/Panel/TxtPlayerName"), "<color=yellow>Tom</color> 被发现");
    EXPECT_EQ(TextAt("UI_WasFound/Panel/TxtPlayerName")->PlainText(), "Tom 被发现");
    Seconds(1.0);
    UI_WasFound::Instance()->Show("Ann");
    // Ann has been up for 1.5 s here. A timer left over from Tom would have closed the panel at
    // 2.0 s.
    Seconds(1.5);  // 2.5 s after the first catch
    EXPECT_TRUE(ActiveAt("UI_WasFound/Panel"));
    EXPECT_EQ(TextOf("UI_WasFound/Panel/TxtPlayerName"), "<color=yellow>Ann</color> 被发现");
    Seconds(0.6);
    EXPECT_FALSE(ActiveAt("UI_WasFound/Panel"));
}

using ChatBubbleTest = HudFixture;

TEST_F(ChatBubbleTest, NewLinePopsUpFromZeroAndGetsItsOwnTwoSeconds) {
    engine::GameObject* go = Spawn("UI/UI_ChatBubble");
    UI_ChatBubble* bubble = go->GetComponent<UI_ChatBubble>();
    ASSERT_NE(bubble, nullptr);
    engine::Transform* panel = bubble->Panel->transform();
    bubble->Show("hello");
    EXPECT_TRUE(bubble->Panel->ActiveSelf());
    // No frame has run since Show, so Show itself must set the scale to 0. The pop-up then has
    // half a second to reach 1.
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.f);
    Seconds(1.0);
    bubble->Show("again");
    // The panel stood at full scale a moment ago, so a 0 here means the second line starts the
    // pop-up again.
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.f);
    EXPECT_EQ(bubble->TxtChat->GetText(), "again");
    Seconds(1.9);  // 3.4 s after the first line
    EXPECT_TRUE(bubble->Panel->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(bubble->Panel->ActiveSelf());
}

TEST_F(ChatBubbleTest, LabelsWithoutAPlayerCameraKeepTheirOrientation) {
    engine::GameObject* go = Spawn("UI/UI_Name");
    UI_Name* name = go->GetComponent<UI_Name>();
    ASSERT_NE(name, nullptr);
    name->SetName("Bob");
    EXPECT_EQ(name->TxtName->GetText(), "Bob");
    // The 45 degrees are there to be kept: a label that still turned itself during the three
    // frames would lose them.
    go->transform()->SetEulerAngles({0, 45, 0});
    Step(3);
    EXPECT_NEAR(go->transform()->EulerAngles().y, 45.f, 0.01f);
}

}  // namespace
