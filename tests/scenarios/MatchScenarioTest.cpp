/*
 * Plays real matches through the game's own interface and checks what the player would see. A test
 * starts a row, drives it with taps, keys or stick input, waits for timers and animations to pass,
 * then reads a fresh match report or looks at live engine objects. Reports are snapshots, so the
 * tests call Match() again after an action instead of reusing an older result. Tests that need a
 * second match reset the engine and make a new runner before going on, and object pointers found
 * in the earlier match are not used after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "engine/ui/Text.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/monsters/Monster_Base.h"
#include "game/monsters/Monster_Four.h"
#include "game/player/P_Magnet.h"
#include "game/world/Closet.h"
#include "game/world/ItemBase.h"
#include "game/world/NearbyOutline.h"
#include "game/player/P_Closet.h"
#include "support/RealGameFixture.h"
#include "ui/hud/UI_Chat.h"
#include "ui/hud/UI_ChatBubble.h"
#include "ui/ingame/UI_ButtonCameraView.h"

namespace {

using LevelType = GameEnum::LevelType;

constexpr const char* Boosters = "UI_Hud/UI_ButtonBooster/Content/";

class MatchScenarioTest : public RealGameFixture {
protected:
    // Checks run in order, so the first matching component decides the kind. An object that
    // matches none yields its own name, which makes a failed comparison print the unexpected
    // object.
    static std::string KindOf(engine::GameObject* go) {
        if (go->GetComponent<BotBaby>()) return "hider";
        if (go->GetComponent<ItemBase>()) return "item";
        if (go->GetComponent<BotAdult>() || go->GetComponent<Monster_Base>() || go->GetComponent<Monster_Four>())
            return "threat";
        return go->Name();
    }
};

// Plays one row per rule on map 0 from home screen to running match, so the states are met in
// order: home, choosing, playing.
TEST_F(MatchScenarioTest, ThePlayTapLeadsToARunningMatchOnRowsOfEachRule) {
    for (LevelType rule : {LevelType::FindBaby, LevelType::BabyHide, LevelType::Collect}) {
        const int row = RowOf(0, rule);
        SCOPED_TRACE(row);
        // A negative row means that the map has no row for this rule; stopping here keeps it from
        // being used as a play id.
        ASSERT_GE(row, 0);
        ReturningPlayer(row);
        Boot();
        EXPECT_EQ(Match().State, "home");
        ASSERT_TRUE(DismissStartPopups());
        ASSERT_TRUE(Tap("UI_ButtonTapToPlay/ButtonTapToPlay"));
        EXPECT_EQ(Match().State, "choosing");
        ASSERT_TRUE(WaitFor("playing", 30));
        // The clock must have moved for the strict comparison with TimeLevel below; straight after
        // the start both could still be equal.
        ASSERT_TRUE(Wait(2));
        const MatchReport m = Match();
        EXPECT_EQ(m.PlayId, row);
        EXPECT_EQ(m.Rule, GameEnum::ToString(rule));
        EXPECT_GT(m.TimeLeft, 0);
        EXPECT_LT(m.TimeLeft, LevelModels::GetLevelByPlayId(row)->TimeLevel) << "the clock runs";
        if (rule == LevelType::FindBaby) {
            EXPECT_EQ(m.Total, LevelModels::GetLevelByPlayId(row)->NumberBaby);
        }
        if (rule == LevelType::Collect) {
            EXPECT_GT(m.ItemsNeeded, 0);
        }
        EXPECT_FALSE(m.Player.Dead);
        ExpectNoEmptySingletons();
        // The next rule boots again from the home screen, so the running match has to be gone
        // first.
        ResetEngine();
        NewRunner();
    }
}

// From the fifth row the play tap opens the role popup, with the popup base's animation; its close
// button spins the wheel with the row's own character.
TEST_F(MatchScenarioTest, TheRolePopupOpensAnimatedAndItsCloseButtonSpinsTheWheel) {
    ReturningPlayer(4);
    Boot();
    ASSERT_TRUE(Tap("UI_ButtonTapToPlay/ButtonTapToPlay"));
    EXPECT_EQ(Match().State, "choosing");
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupChooseYourRole"});
    engine::GameObject* panel = engine::GameObject::Find("PopupChooseYourRole")->transform()->Find("PanelMain")->gameObject();
    // Read with no wait after the tap, because the animation is over within the second waited
    // below. A popup that appeared at full size would fail here.
    EXPECT_LT(panel->transform()->LocalScale().x, 0.9f) << "still opening";
    ASSERT_TRUE(Wait(1));
    EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 1.f);
    ASSERT_TRUE(Tap("PopupChooseYourRole/PanelMain/ButtonClose"));
    // Comparing the whole list, not just looking for one name, also fails if closing this popup
    // leaves or opens another.
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    ASSERT_TRUE(WaitFor("playing", 30));
    EXPECT_EQ(Player()->CharacterType, LevelModels::GetLevelByPlayId(4)->CharacterType);
    ExpectNoEmptySingletons();
}

// The camera-view button cycles the follow distance through its list and the choice survives a
// restart.
TEST_F(MatchScenarioTest, TheCameraViewButtonMovesTheCameraThroughItsDistanceList) {
    ASSERT_TRUE(PlayRow(0));
    UI_ButtonCameraView* button = engine::FindObjectOfType<UI_ButtonCameraView>();
    ASSERT_NE(button, nullptr);
    // A copy, not a reference: list[1] is still needed after the engine reset, when the button
    // must not be touched.
    const std::vector<float> list = button->CameraDistanceList;
    ASSERT_GE(list.size(), 2u);
    EXPECT_FLOAT_EQ(Match().CameraDistance, list[0]);
    // Runs to list.size() inclusive so that the last tap has to wrap. With three distances the
    // taps expect list[1], list[2] and then list[0].
    for (size_t i = 1; i <= list.size(); ++i) {
        ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCameraView"));
        EXPECT_FLOAT_EQ(Match().CameraDistance, list[i % list.size()]) << "tap " << i;
    }
    // The loop ended on list[0], the distance a match starts with. One more tap selects list[1],
    // so the check after the restart can tell a remembered choice from the default.
    ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCameraView"));

    // A new run of the program starts with the chosen distance.
    ResetEngine();
    NewRunner();
    // Reopening the preferences makes the new run read the choice back from storage instead of
    // relying on what was still held in memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(AssetsDir() + "/data");
    Boot();
    ASSERT_TRUE(PlayFromHome());
    EXPECT_FLOAT_EQ(Match().CameraDistance, list[1]);
    ExpectNoEmptySingletons();
}

// The locator outlines what the row sends the player looking for, on the real templates of every map.
TEST_F(MatchScenarioTest, TheGpsBoosterOutlinesWhatTheRowLooksForOnEveryMap) {
    struct Case {
        int Map;
        LevelType Rule;
    };
    std::vector<Case> cases;
    for (int map = 0; map < 4; ++map)
        for (LevelType rule : {LevelType::FindBaby, LevelType::Collect, LevelType::BabyHide})
            if (RowOf(map, rule) >= 0) cases.push_back({map, rule});
    // Four maps with three rules give at most twelve cases, and combinations without a row are
    // skipped above. This floor stops the test from passing on a nearly empty list.
    ASSERT_GE(cases.size(), 8u);
    std::set<int> maps;
    for (const Case& c : cases) {
        const int row = RowOf(c.Map, c.Rule);
        SCOPED_TRACE("map " + std::to_string(c.Map) + " row " + std::to_string(row));
        ASSERT_TRUE(PlayRow(row));
        // The zero baseline ties the outlines counted after the tap to the booster.
        EXPECT_EQ(Match().Outlined, 0) << "nothing before the booster";
        ASSERT_TRUE(Tap(std::string(Boosters) + "ButtonGPS"));
        ASSERT_TRUE(Wait(1.5));  // the free charge, or a video where there is none
        EXPECT_GT(Match().Outlined, 0);
        maps.insert(c.Map);
        // Only the row's quarry: seekers stay unmarked where the player seeks, and so on.
        const std::string wanted = c.Rule == LevelType::FindBaby ? "hider" : c.Rule == LevelType::Collect ? "item"
                                                                                                          : "threat";
        // Checks each remaining marker, not just the count, so one outline on the wrong kind of
        // object fails even when the right ones are lit too.
        for (engine::Outline* o : engine::FindObjectsOfType<engine::Outline>()) {
            // The hints near the player come and go with its distance; they are no markers.
            if (!o->Enabled() || NearbyOutline::Drives(o) || o->gameObject()->GetComponentInParent<P_Controller>()) continue;
            EXPECT_EQ(KindOf(o->gameObject()), wanted) << o->gameObject()->Name();
        }
        ExpectNoEmptySingletons();
        ResetEngine();
        NewRunner();
    }
    // Needed besides the case count: three maps with three rules each already make nine cases, so
    // eight could be reached with one map left out.
    EXPECT_EQ(maps.size(), 4u);
}

// The boosters are switched on one after another in a single match, so each is checked with the
// earlier ones already used.
TEST_F(MatchScenarioTest, EachBoosterButtonSwitchesItsBoosterOn) {
    ASSERT_TRUE(PlayRow(0));
    P_Controller* player = Player();
    // Taken before any booster is tapped, so that the speed check compares with the unboosted
    // value. A speed of 4 would have to become 6.
    const float speed = player->CurrentSpeed;
    ASSERT_TRUE(Tap(std::string(Boosters) + "ButtonMagnet"));
    ASSERT_TRUE(Wait(1.5));  // a rewarded video
    EXPECT_TRUE(player->CharacterBoosterMagnet->IsMagnet());
    ASSERT_TRUE(Tap(std::string(Boosters) + "ButtonSpeed"));
    ASSERT_TRUE(Wait(1.5));
    EXPECT_FLOAT_EQ(player->CurrentSpeed, speed * 1.5f);
    EXPECT_FALSE(Match().Player.Invisible);
    ASSERT_TRUE(Tap(std::string(Boosters) + "ButtonInvisible"));
    ASSERT_TRUE(Wait(1.5));
    EXPECT_TRUE(Match().Player.Invisible);
    ASSERT_TRUE(Tap(std::string(Boosters) + "ButtonGPS"));
    ASSERT_TRUE(Wait(0.5));
    EXPECT_GT(Match().Outlined, 0);
    ExpectNoEmptySingletons();
}

// Follows one cycle by the clock: disguised at the tap, over after 3.5 seconds, locked until 10,
// then usable again.
TEST_F(MatchScenarioTest, TheCardboardButtonDisguisesAHiderForAThirdOfItsCycle) {
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::BabyHide)));
    EXPECT_FALSE(Match().Player.Disguised);
    ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCardBoard"));
    EXPECT_TRUE(Match().Player.Disguised);
    ASSERT_TRUE(Wait(4));  // 35 % of the ten-second cycle
    EXPECT_FALSE(Match().Player.Disguised);
    ASSERT_TRUE(Key("F"));
    EXPECT_FALSE(Match().Player.Disguised) << "locked for the whole cycle";
    // Brings the time since the tap to about 10.5 seconds, just past the cycle. It also shows that
    // the refused key press did not restart the lock, since only 6.5 seconds have passed since
    // then.
    ASSERT_TRUE(Wait(6.5));
    ASSERT_TRUE(Key("F"));
    EXPECT_TRUE(Match().Player.Disguised);
    ExpectNoEmptySingletons();
}

// Goes in and out twice, first with the button and then with the key. The player is placed only
// once, so it must still be within reach of the closet after coming out.
TEST_F(MatchScenarioTest, TheClosetButtonHidesThePlayerInTheNearbyClosetAndLetsItOut) {
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::BabyHide)));
    Closet* closet = engine::FindObjectOfType<Closet>();
    ASSERT_NE(closet, nullptr);
    // Gives the match a moment to look for nearby closets before CurrentCloset is read; the same
    // wait follows the move below.
    ASSERT_TRUE(Wait(0.3));
    // Away from every closet the button is not there to tap.
    ASSERT_EQ(Player()->CharacterCloset->CurrentCloset(), nullptr) << "the row starts beside a closet";
    // Try hands back the result code where a plain tap would fail the test, so a missing widget
    // can be the expected outcome.
    EXPECT_EQ(Try(R"({"tap": "UI_Hud/Controls/ButtonCloset/Button"})").Code, ScriptRunner::MissingWidget);
    PutPlayerAt(closet->OutPoint->Position());
    ASSERT_TRUE(Wait(0.3));
    ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCloset/Button"));
    ASSERT_TRUE(Wait(1));
    EXPECT_TRUE(Match().Player.InCloset);
    ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCloset/Button"));
    ASSERT_TRUE(Wait(1.5));
    EXPECT_FALSE(Match().Player.InCloset);
    // The keyboard's E does the same, for a player whose pointer is held for looking.
    ASSERT_TRUE(Key("E"));
    ASSERT_TRUE(Wait(1));
    EXPECT_TRUE(Match().Player.InCloset);
    ASSERT_TRUE(Key("E"));
    ASSERT_TRUE(Wait(1.5));
    EXPECT_FALSE(Match().Player.InCloset);
    ExpectNoEmptySingletons();
}

// Quick chat comes with the hiding: its buttons make the player's character say their line.
TEST_F(MatchScenarioTest, TheQuickChatShowsOnHideRowsAndItsButtonsSpeak) {
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::BabyHide)));
    UI_Chat* chat = engine::FindObjectOfType<UI_Chat>();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(Tap("UI_Hud/Controls/UI_Chat/Panel/Chat2"));
    // The cast gives null when the character's bubble is of another type, which the next check
    // turns into a clean stop.
    auto* bubble = dynamic_cast<UI_ChatBubble*>(Player()->ChatBubble.Get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->Panel->ActiveInHierarchy());
    // Button names count from one and the list from zero, so Chat2 speaks entry 1.
    EXPECT_EQ(bubble->TxtChat->GetText(), chat->ChatList.at(1));
    // Long enough for the bubble to close by itself; nothing is tapped to dismiss it.
    ASSERT_TRUE(Wait(2.2));
    EXPECT_FALSE(bubble->Panel->ActiveInHierarchy());

    // A seeker has no taunts to make.
    ResetEngine();
    NewRunner();
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::FindBaby)));
    EXPECT_EQ(Try(R"({"tap": "UI_Hud/Controls/UI_Chat/Panel/Chat2"})").Code, ScriptRunner::MissingWidget);
    ExpectNoEmptySingletons();
}

// Covers both ways into the pause popup and both ways out: its close button resumes the match, its
// home button abandons it.
TEST_F(MatchScenarioTest, ThePauseButtonOpensThePausePopupAndItsCloseButtonPlaysOn) {
    ASSERT_TRUE(PlayRow(0));
    ASSERT_TRUE(TapAndSettle("UI_MatchButtonsB/ButtonPause"));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupPause"});
    EXPECT_EQ(Try(R"({"tap": "UI_Hud/Controls/ButtonCameraView"})").Code, ScriptRunner::MissingWidget)
        << "the in-match controls make way";
    ASSERT_TRUE(TapAndSettle("PopupPause/PanelMain/ButtonClose"));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    const int clock = Match().TimeLeft;
    // TimeLeft is kept as a whole number here, so the wait spans more than two seconds to be sure
    // that the value drops.
    ASSERT_TRUE(Wait(2.1));
    EXPECT_LT(Match().TimeLeft, clock);
    EXPECT_EQ(Match().State, "playing");
    ASSERT_TRUE(Tap("UI_Hud/Controls/ButtonCameraView")) << "and come back";

    // Escape pauses the match as the button does.
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Wait(1));
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupPause"});
    // Its home button leaves the match for the home screen.
    ASSERT_TRUE(Tap("PopupPause/PanelMain/ButtonHome"));
    ASSERT_TRUE(WaitFor("home", 10));
    EXPECT_EQ(Match().PlayId, 0) << "an abandoned match does not count";
    ExpectNoEmptySingletons();
}

// With the on-screen controls, the jump button lifts the character and the move stick walks it.
TEST_F(MatchScenarioTest, InMobileModeTheOnScreenJumpButtonJumpsAndTheStickWalks) {
    // Set before the row starts, so that the match comes up with the on-screen controls.
    P_Controller::ChosenMode = GameEnum::ControllerType::Mobile;
    ASSERT_TRUE(PlayRow(0));
    const engine::Vector3 start = Match().Player.Position;
    ASSERT_TRUE(Do(R"({"tap": "UI_Hud/Controls/Sticks/ButtonJump"})"));
    ASSERT_TRUE(Wait(0.1));
    EXPECT_GT(Match().Player.Position.y, start.y + 0.1f);
    // Lets the jump finish, so that the landing spot can serve as the starting point of the walk.
    ASSERT_TRUE(Wait(1.5));
    const engine::Vector3 landed = Match().Player.Position;
    // Only x and z are compared: height does not count, and a drift above 0.05 would mean that
    // something moved the character without the stick.
    EXPECT_NEAR(glm::distance(glm::vec2(start.x, start.z), glm::vec2(landed.x, landed.z)), 0.f, 0.05f) << "nobody walks it";
    ASSERT_TRUE(Do(R"({"stick": "move", "value": [0, 1], "hold": 1})"));
    const engine::Vector3 end = Match().Player.Position;
    // Measured from the landing spot and not from the start, so sideways drift during the jump
    // cannot pass for walking.
    EXPECT_GT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(end.x, end.z)), 0.3f);
    ExpectNoEmptySingletons();
}

}  // namespace
