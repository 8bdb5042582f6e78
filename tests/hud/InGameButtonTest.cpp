/*
 * Tests the small in-game controls: the camera distance button, the cardboard disguise with its
 * lock, the hand hint, the tutorial card and the level line. The tests press the real HUD buttons
 * or call the components, let frames pass, and then read labels, fill amounts and the player's
 * state. What must outlive a scene goes through VexSave, so the restart tests reset the player
 * loop and spawn the HUD again without touching the saved record. Most timings sit a tenth of a
 * second or more to either side of a limit, so that a single frame does not decide the result.
 */
#include <string>

#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/P_Body.h"
#include "game/player/P_Controller.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/world/SafeZoneManager.h"
#include "ui/ingame/UI_ButtonCameraView.h"
#include "ui/ingame/UI_ButtonCardBoard.h"
#include "ui/ingame/UI_HandTutorial.h"
#include "ui/ingame/UI_PanelLevel.h"

namespace {

class CameraViewTest : public HudFixture {
protected:
    ThirdPersonCamera* MakePlayer() {
        engine::GameObject* camGo = engine::GameObject::Create("PlayerCamera");
        auto* cam = camGo->AddComponent<ThirdPersonCamera>();
        engine::GameObject* player = Inactive("Player");
        // The camera is assigned while the player is inactive, so the controller already has it
        // when it is activated.
        player->AddComponent<P_Controller>()->CharacterCamera = cam;
        player->SetActive(true);
        return cam;
    }
    void Click() { Hud->transform()->Find("Controls/ButtonCameraView")->gameObject()->GetComponent<engine::Button>()->Press(); }
    std::string Label() const { return TextOf("Controls/ButtonCameraView/TxtDistance"); }
};

TEST_F(CameraViewTest, CyclesTheDistancesAndTheChoiceSurvivesARestart) {
    SpawnHud();
    ThirdPersonCamera* cam = MakePlayer();
    UI_ButtonCameraView* view = UI_ButtonCameraView::Instance();
    // Takes a copy, because the list is still needed after the reset below has replaced the view
    // it came from.
    const auto distances = view->CameraDistanceList;
    // The labels and the modulo 3 in this test rely on exactly three distances.
    ASSERT_EQ(distances.size(), 3u);
    view->Init();
    Step(3);
    EXPECT_EQ(view->Cam(), cam);
    EXPECT_FLOAT_EQ(cam->Distance, distances[0]);
    EXPECT_EQ(Label(), "");
    // The first distance has an empty label and the others show their index. Clicks go to 1, 2,
    // back to 0, then 1 and 2, so the fifth click leaves index 2 saved for the restart.
    const char* labels[] = {"1", "2", "", "1", "2"};
    for (int i = 0; i < 5; ++i) {
        Click();
        EXPECT_EQ(Label(), labels[i]) << "click " << i + 1;
        EXPECT_FLOAT_EQ(cam->Distance, distances[static_cast<size_t>((i + 1) % 3)]);
    }

    // The next scene reads the saved index.
    engine::PlayerLoop::ResetForTests();
    SpawnHud();
    cam = MakePlayer();
    UI_ButtonCameraView::Instance()->Init();
    Step(3);
    EXPECT_FLOAT_EQ(cam->Distance, distances[2]);
    EXPECT_EQ(Label(), "2");
}

TEST_F(CameraViewTest, ASavedIndexBeyondTheListFallsBackToTheFirstDistance) {
    // Index 7 is past the three distances. It has to be caught before it is used to read the list,
    // and the label must match the fallback as well.
    VexSave::SetCameraDistanceIndex(7);
    SpawnHud();
    ThirdPersonCamera* cam = MakePlayer();
    UI_ButtonCameraView::Instance()->Init();
    Step(3);
    EXPECT_FLOAT_EQ(cam->Distance, UI_ButtonCameraView::Instance()->CameraDistanceList[0]);
    EXPECT_EQ(Label(), "");
}

class CardBoardTest : public HudFixture {
protected:
    // Order matters: the HUD and match come first, then a frame in which the match hides the
    // controls, and only then are they shown again. The button must be active in the hierarchy
    // before a test uses it.
    void SetUp() override {
        HudFixture::SetUp();
        SpawnHud();
        PlayRow(5);  // a child hides
        Step();      // the match controller starts and hides the controls until the match starts
        UI_Hud_Show();
        Player = Spawn("Characters/P_Baby");
        ASSERT_NE(Player, nullptr);
        Body = Player->GetComponent<P_Controller>()->CharacterBody.Get();
        ASSERT_NE(Body, nullptr);
        engine::GameObject* zones = engine::GameObject::Create("SafeZones");
        auto* manager = zones->AddComponent<SafeZoneManager>();
        // Zones begin inactive, so ZonesShown() turns true only when the disguise switches them
        // on.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* zone = engine::GameObject::Create("SafeZone" + std::to_string(i));
            zone->SetActive(false);
            manager->SafeZoneList.emplace_back(zone);
        }
        Button = UI_ButtonCardBoard::Instance();
        // The fill values and lock times in the tests below are worked out from a cycle of 10 s.
        ASSERT_EQ(Button->TimeCycle, 10);
        Step();
        ASSERT_TRUE(Button->gameObject()->ActiveInHierarchy());
    }
    void UI_Hud_Show() { Hud->transform()->Find("Controls")->gameObject()->SetActive(true); }
    bool ZonesShown() const { return SafeZoneManager::Instance()->SafeZoneList[0]->ActiveSelf(); }
    // The fill is the share of the cycle still to run: 1 at the press, 1 - 3.4 / 10 = 0.66 after
    // 3.4 s, and 0 at the end.
    float Fill() const { return Button->CycleImage->FillAmount; }

    engine::GameObject* Player = nullptr;
    P_Body* Body = nullptr;
    UI_ButtonCardBoard* Button = nullptr;
};

// Two times run from one press: the disguise ends at 3.5 s, but the button stays locked until 10
// s.
TEST_F(CardBoardTest, DisguiseLastsThreeAndAHalfSecondsAndTheButtonLocksForTen) {
    Button->OnClickChangeBody();
    EXPECT_TRUE(Button->IsCardBoard);
    EXPECT_TRUE(Body->IsChangeBody());
    EXPECT_TRUE(ZonesShown());
    EXPECT_FLOAT_EQ(Fill(), 1.f);
    // Puts the player in a safe zone by hand, to show below that the end of the disguise also
    // takes that protection away.
    Player->GetComponent<P_Controller>()->InSafeZone(true);

    Seconds(3.4);
    EXPECT_TRUE(Button->IsCardBoard);
    EXPECT_NEAR(Fill(), 0.66f, 0.01f);
    // 3.6 s after the press: button, body, zones and the player's safe state must have changed
    // back together.
    Seconds(0.2);
    EXPECT_FALSE(Button->IsCardBoard);
    EXPECT_FALSE(Body->IsChangeBody());
    EXPECT_FALSE(ZonesShown());
    EXPECT_FALSE(Player->GetComponent<P_Controller>()->IsInSafeZone());

    Seconds(5.0);  // 8.6 s: still locked
    // A press during the lock has to be ignored and must not start another disguise.
    Button->OnClickChangeBody();
    EXPECT_FALSE(Button->IsCardBoard);
    Seconds(1.5);  // 10.1 s: the cycle is over
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    Button->OnClickChangeBody();
    EXPECT_TRUE(Button->IsCardBoard);
}

TEST_F(CardBoardTest, KeyFWorksLikeAPressAndHoldingItDoesNotRepeat) {
    engine::Input::SetKey(engine::KeyCode::F, true);
    Step();
    EXPECT_TRUE(Button->IsCardBoard);
    Seconds(4.0);
    EXPECT_FALSE(Button->IsCardBoard);
    // Input state is static, so the key is released here and does not stay down after the test.
    engine::Input::SetKey(engine::KeyCode::F, false);
    Step();
}

// Controls hidden under a running match (an offer over it): the disguise still ends on time, and
// the button shows the cycle where it has got to.
TEST_F(CardBoardTest, HiddenControlsDoNotStopTheCycle) {
    Button->OnClickChangeBody();
    Seconds(1.0);
    engine::GameObject* controls = Hud->transform()->Find("Controls")->gameObject();
    controls->SetActive(false);
    // 4.0 s after the press: the disguise ended at 3.5 s while the controls were hidden, and the
    // fill has gone on to 1 - 4 / 10 = 0.6.
    Seconds(3.0);
    EXPECT_FALSE(Body->IsChangeBody()) << "the disguise ended behind the popup";
    EXPECT_NEAR(Fill(), 0.6f, 0.02f);
    controls->SetActive(true);
    // At 6.0 s the fill is 0.4. A cycle that stopped while hidden, or began again when shown,
    // would give a higher value.
    Seconds(2.0);
    EXPECT_NEAR(Fill(), 0.4f, 0.02f) << "one cycle, whether shown or not";
    // 10.1 s after the press, so the lock is over and a new disguise is allowed.
    Seconds(4.1);
    EXPECT_FALSE(Button->IsCycleRunning());
    Button->OnClickChangeBody();
    EXPECT_TRUE(Body->IsChangeBody());
}

TEST_F(CardBoardTest, ResetAfterADeathClearsTheCycleAndAllowsANewDisguiseAtOnce) {
    Button->OnClickChangeBody();
    Seconds(1.0);
    // At 1.0 s both the disguise and the lock are still running. The reset ends both, so the press
    // further down works without waiting out the other 9 s.
    Button->ResetCardBoard();
    EXPECT_FALSE(Button->IsCardBoard);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    Body->ChangeBody(GameEnum::BodyType::Body);  // the death changes the body back
    // Passes the 3.5 s mark of the old disguise; a cycle left running would show up in the fill.
    Seconds(3.0);
    EXPECT_FLOAT_EQ(Fill(), 0.f) << "the stopped cycle does not run on";
    Button->OnClickChangeBody();
    EXPECT_TRUE(Button->IsCardBoard);
    EXPECT_TRUE(Body->IsChangeBody());
}

using HintTest = HudFixture;

TEST_F(HintTest, HandHintShowsForItsTimeOnceEverAndAgainIfCutShort) {
    auto makeHint = [] {
        engine::GameObject* go = Inactive("Hint");
        auto* hint = go->AddComponent<UI_HandTutorial>();
        // Both hints share id 9, so the second one finds the record left by the first. Id and time
        // are set while the object is inactive, before the hint can act on them.
        hint->Id = 9;
        hint->Time = 3.f;
        return go;
    };
    engine::GameObject* hint = makeHint();
    hint->SetActive(true);
    Seconds(1.0);
    hint->SetActive(false);  // cut short: not counted as seen
    hint->SetActive(true);
    // Time starts again after the cut: 2.9 s is still below 3, whereas counting the earlier 1.0 s
    // would give 3.9 and hide the hint.
    Seconds(2.9);
    EXPECT_TRUE(hint->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(VexSave::IsHandTutorial(9));

    engine::GameObject* again = makeHint();
    again->SetActive(true);
    // No frame has passed, so a hint already seen must hide itself during activation.
    EXPECT_FALSE(again->ActiveSelf());
}

TEST_F(HintTest, TutorialCardShowsUntilDismissedOnce) {
    // The fixture marks the tutorial as seen, so the key is removed before the HUD is spawned and
    // the card decides whether to show.
    engine::PlayerPrefs::DeleteKey("first_tutorial");
    SpawnHud();
    EXPECT_TRUE(Hud->transform()->Find("Controls/UI_Tutorial/Card")->gameObject()->ActiveSelf());
    Hud->transform()->Find("Controls/UI_Tutorial/Card")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Hud->transform()->Find("Controls/UI_Tutorial/Card")->gameObject()->ActiveSelf());
    EXPECT_TRUE(VexSave::IsFirstTutorial());
    // Drops the scene but keeps the preferences, so the new HUD has to learn from the saved record
    // that the card was dismissed.
    engine::PlayerLoop::ResetForTests();
    SpawnHud();
    EXPECT_FALSE(Hud->transform()->Find("Controls/UI_Tutorial/Card")->gameObject()->ActiveSelf());
}

// The line shows the saved id plus one, so 4 gives LV 5 and 6 gives LV 7. No record and a saved 0
// both give LV 1.
struct LevelLineCase {
    int MapId;
    int SavedPlayId;  // -1: no record for the map
};

class PanelLevelTest : public HudFixture, public ::testing::WithParamInterface<LevelLineCase> {};

TEST_P(PanelLevelTest, ShowsTheNextLevelOverTheMapsLevels) {
    const LevelLineCase& c = GetParam();
    // The record is added before the panel is activated, so the panel can read it when it starts.
    if (c.SavedPlayId >= 0) LevelModels::GetData().Owners.push_back({c.MapId, c.SavedPlayId});
    engine::GameObject* go = Inactive("PanelLevel");
    auto* text = go->AddComponent<engine::Text>();
    auto* panel = go->AddComponent<UI_PanelLevel>();
    panel->Id = c.MapId;
    panel->TxtLevel = text;
    go->SetActive(true);
    Step();  // no level chosen: the map's own progress
    // The total comes from the level table, so a change in the number of levels does not break the
    // test.
    const size_t levels = LevelModels::GetMapLevel(c.MapId).size();
    ASSERT_GT(levels, 0u);
    EXPECT_EQ(text->GetText(), "LV " + std::to_string(c.SavedPlayId < 0 ? 1 : c.SavedPlayId + 1) + "/" +
                                   std::to_string(levels));
}

INSTANTIATE_TEST_SUITE_P(Maps, PanelLevelTest,
                         ::testing::Values(LevelLineCase{0, -1}, LevelLineCase{0, 4}, LevelLineCase{2, 0},
                                           LevelLineCase{3, 6}));

}  // namespace
