/*
 * Plays the game scene from the home screen into a match and checks the booster panel: which
 * buttons show, what a tap costs, what a rewarded video gives and where the widgets sit on the
 * screen. LoadHome loads a campaign row and finds the HUD, StartMatch creates the character and
 * starts the mission, and Play does both in that order. Taps are simulated mouse clicks at a
 * widget's place on the screen, so layout and input are tested along with the panel. Time moves on
 * only when a test steps frames, and that is also what ends a video.
 */
#include <optional>
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "../support/EarlyClose.h"
#include "data/BoosterModels.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Controller.h"
#include "game/world/Closet.h"
#include "game/player/P_GPS.h"
#include "game/player/P_Invisible.h"
#include "game/player/P_Magnet.h"
#include "services/AdsManager.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/daily/PopupDailyReward.h"
#include "ui/home/PopupInputName.h"
#include "ui/hud/UI_Hud.h"
#include "ui/ingame/UI_ButtonBooster.h"

namespace {

using Booster = GameEnum::BoosterType;
using engine::GameObject;
using engine::Input;
using engine::Vector2;

constexpr int GpsHintRow = 4;  // Uncle finds; the GPS is the row's suggested booster

// The result is part of an object path: ButtonOf puts Button in front of it, so these texts must
// match the names in the HUD template.
std::string SlotName(Booster type) {
    switch (type) {
        case Booster::Magnet: return "Magnet";
        case Booster::Invisible: return "Invisible";
        case Booster::GPS: return "GPS";
        case Booster::Speed: return "Speed";
        default: return "None";
    }
}
// The boosters that have a button. None is left out, as it stands for a row without a hint.
const Booster AllBoosters[] = {Booster::Magnet, Booster::Invisible, Booster::GPS, Booster::Speed};

// The real game scene on a fresh record, the character the row plays and the match started as
// the wheel starts it; the real ads facade over stand-ins that fill at once and close by themselves.
class BoosterPanelTest : public EngineFixture {
protected:
    // In seconds. Tests wait AdLength + 0.3, so the video has ended and its reward has arrived
    // before they look.
    static constexpr double AdLength = 0.3;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        // The store is closed and the record in memory emptied before Init, so that no earlier
        // test's charges or progress are taken over.
        engine::PlayerPrefs::Close();
        VexSave::VexConfig = VexConfig{};
        VexSave::Init();
        VexSave::SetFirstTutorial();  // no first-match card over the controls
        PopupInputName::SetName();    // nor the name popup of a first start
        // A fixed seed makes the random choices the same on each run.
        engine::Random::InitState(5);
        engine::NavMesh::Clear();
        Input::ResetForTests();
        P_Controller::InputFactory = nullptr;
        P_Controller::ChosenMode.reset();
        // Empty hooks replace the end-of-match popups, so a match that ends during a long wait
        // does not cover the panel.
        Mission::ShowWinPopup = [](GameEnum::EndGameType) {};
        Mission::ShowRatePopup = [](GameEnum::EndGameType) {};
        P_Callback::ShowLosePopup = [] {};
        _wasHeadless = engine::Application::IsHeadless();
        engine::Application::SetHeadless(true);
        engine::sdk::SdkSettings ads;
        // Without delays a video is ready as soon as it is asked for, so a tap can be followed at
        // once by a check for the ad screen.
        ads.InitDelay = ads.LoadDelay = 0;
        ads.AdLength = AdLength;
        engine::sdk::Sdk::ResetForTests(ads);
    }
    void TearDown() override {
        // The hooks, the input mode, the SDK and the headless flag are shared by the whole
        // process, so they are put back for the tests that follow.
        Mission::ShowWinPopup = nullptr;
        Mission::ShowRatePopup = nullptr;
        P_Callback::ShowLosePopup = nullptr;
        P_Controller::ChosenMode.reset();
        Input::ResetForTests();
        EngineFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
        engine::Application::SetHeadless(_wasHeadless);
        engine::NavMesh::Clear();
        engine::PlayerPrefs::Close();
    }

    // "GameScene" on campaign row `playId`, at home: the controls are hidden until the match starts.
    void LoadHome(int playId) {
        // Chosen before the scene loads, because the scene reads the row while it starts. The
        // ASSERT macros return from the function they stand in, which is why this helper and
        // StartMatch return nothing.
        LevelModels::GetData().PlayId = playId;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
        Step();
        // From the second start on, the daily calendar opens over the home screen: close it.
        if (!GameObject::Find("UI_ButtonTapToPlay"))
            if (auto* daily = engine::FindObjectOfType<PopupDailyReward>()) {
                // The missing play button is the sign that the calendar covers the home screen.
                // Hiding it takes a while, so a second passes before the HUD is looked up.
                daily->Hide();
                Seconds(1.0);
            }
        Hud = GameObject::Find("UI_Hud");
        ASSERT_NE(Hud, nullptr);
    }
    // The tap on play takes the home widgets away; then what the wheel does once it has chosen:
    // the row's character on the wheel's spot and StartGame.
    void StartMatch() {
        GameObject* play = GameObject::Find("UI_ButtonTapToPlay");
        ASSERT_NE(play, nullptr);
        play->SetActive(false);
        Step();
        // Uses the row the running scene settled on, held in GameContext, so the character fits
        // the match that was loaded.
        const LevelConfig row = *LevelModels::GetLevelByPlayId(GameContext::PlayId);
        GameObject* original = engine::Resources::Load("Characters/P_" + std::string(GameEnum::ToString(row.CharacterType)));
        ASSERT_NE(original, nullptr);
        GameObject* go = engine::Instantiate(original, WheelChooseCharacter::Instance()->transform()->Position(),
                                             engine::Quat::Identity);
        // Set anew for each match. StartGame comes after it, since the match needs its character
        // to be there already.
        Player = go->GetComponent<P_Controller>();
        ASSERT_NE(Player, nullptr);
        Mission::Instance()->StartGame();
        Seconds(0.6);  // the panel settles 0.5 s after the start
    }
    void Play(int playId) {
        LoadHome(playId);
        StartMatch();
    }

    // Paths start at the HUD. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value, so callers get null after a reported failure, and Shown accepts null for
    // that reason.
    GameObject* At(const std::string& path) const {
        engine::Transform* t = Hud->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    GameObject* ButtonOf(Booster type) const { return At("UI_ButtonBooster/Content/Button" + SlotName(type)); }
    GameObject* PartOf(Booster type, const std::string& part) const {
        return At("UI_ButtonBooster/Content/Button" + SlotName(type) + "/" + part);
    }
    // Asks for the whole chain of parents, so a button inside a hidden panel counts as not shown.
    bool Shown(GameObject* go) const { return go && go->ActiveInHierarchy(); }

    // Where a widget is on the screen, in pixels (y up).
    static engine::Rect ScreenRect(const GameObject* go) {
        const auto* rt = go->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rt->GetCanvas();
        // Turns two opposite corners into pixels and rebuilds the rect from them. On a canvas
        // drawn at twice its units from the same origin, the corners (10, 20) and (60, 40) become
        // (20, 40) and (120, 80), a rect of 100 by 40.
        const engine::Rect r = rt->WorldRect();
        const Vector2 lo = canvas->CanvasToScreen({r.XMin(), r.YMin()});
        const Vector2 hi = canvas->CanvasToScreen({r.XMax(), r.YMax()});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons: widgets that merely touch do not overlap. Spans 0 to 10 and 10 to 20
        // fail the test 10 < 10.
        return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
    }
    // A mouse click in the middle of `go`, as a person would.
    static void Click(const GameObject* go) {
        // The pointer is moved before the button goes down, and press and release each get a frame
        // of their own, since both within one frame could not be told apart. A click therefore
        // takes two frames of match time.
        Input::MoveMouse(ScreenRect(go).Center());
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }
    // Charges held in the saved record, which carry over from one match to the next.
    static int Charges(Booster type) { return BoosterModels::GetOwner(type)->NumberFree; }
    // Sixty frames to the second; the added 0.5 rounds to the nearest whole frame instead of
    // cutting off. 0.6 s is 36 frames.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Both pointers belong to the loaded scene. A second Play replaces them, so a component taken
    // from the old Player must be fetched again.
    GameObject* Hud = nullptr;
    P_Controller* Player = nullptr;

private:
    bool _wasHeadless = false;
};

TEST_F(BoosterPanelTest, TheMatchStartsThePlacedPanelWithTheFreeGpsCharge) {
    LoadHome(GpsHintRow);
    GameObject* gps = ButtonOf(Booster::GPS);
    ASSERT_NE(gps, nullptr);
    EXPECT_FALSE(Shown(gps)) << "no boosters on the home screen";
    StartMatch();

    UI_ButtonBooster* panel = UI_ButtonBooster::Instance();
    EXPECT_EQ(panel->gameObject(), At("UI_ButtonBooster")) << "the match found the HUD's panel";
    EXPECT_EQ(engine::FindObjectsOfType<UI_ButtonBooster>().size(), 1u) << "and made no empty one";
    for (Booster type : AllBoosters) {
        SCOPED_TRACE(SlotName(type));
        EXPECT_TRUE(Shown(ButtonOf(type)));
        // A fresh record holds a single free charge, for the GPS. The number panel and the video
        // icon exclude each other: a button shows its count or asks for a video.
        const bool free = type == Booster::GPS;
        EXPECT_EQ(Shown(PartOf(type, "Panel")), free);
        EXPECT_EQ(Shown(PartOf(type, "IconVideo")), !free);
    }
    EXPECT_EQ(PartOf(Booster::GPS, "Panel/TxtNumber")->GetComponent<engine::Text>()->GetText(), "1");

    // Hidden and shown again with the rest of the in-match controls.
    UI_Hud::Instance()->ShowUi(false);
    Step();
    for (Booster type : AllBoosters) EXPECT_FALSE(Shown(ButtonOf(type))) << SlotName(type);
    UI_Hud::Instance()->ShowUi(true);
    Step();
    for (Booster type : AllBoosters) EXPECT_TRUE(Shown(ButtonOf(type))) << SlotName(type);
}

TEST_F(BoosterPanelTest, TheHandPointsAtTheRowsBooster) {
    const struct {
        int PlayId;
        Booster Hint;
    } rows[] = {{3, Booster::Magnet}, {4, Booster::GPS}, {5, Booster::Invisible}, {7, Booster::Speed}, {8, Booster::None}};
    for (const auto& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.PlayId));
        // Guards the table above: if the level data gives a row another booster, the test stops
        // here instead of blaming the hand.
        ASSERT_EQ(LevelModels::GetLevelByPlayId(row.PlayId)->BoosterType, row.Hint);
        LoadHome(row.PlayId);
        // Reads the hand's own switch, because on the home screen the whole panel is hidden and
        // Shown would be false in any case.
        for (Booster type : AllBoosters) EXPECT_FALSE(PartOf(type, "Hand")->ActiveSelf()) << "hidden at start";
        StartMatch();
        // For row 8 the hint is None, which matches no button, so no hand may show at all.
        for (Booster type : AllBoosters) EXPECT_EQ(Shown(PartOf(type, "Hand")), type == row.Hint) << SlotName(type);
    }
}

TEST_F(BoosterPanelTest, TappingTheFreeGpsSpendsItsChargeAndTheNextMatchAsksForTheVideo) {
    Play(GpsHintRow);
    P_GPS* gps = Player->CharacterBoosterGPS.Get();
    ASSERT_NE(gps, nullptr);
    ASSERT_FALSE(gps->Effect->ActiveSelf());
    Click(ButtonOf(Booster::GPS));
    EXPECT_TRUE(gps->Effect->ActiveSelf()) << "the locator is on";
    EXPECT_FALSE(Shown(ButtonOf(Booster::GPS))) << "once per match";
    EXPECT_EQ(Charges(Booster::GPS), 0);
    EXPECT_FALSE(engine::sdk::AdScreen::Current()) << "a charge needs no video";

    // The same row once more: the spent charge stays spent, while the once-per-match limit starts
    // afresh, so the button is back but now asks for a video.
    Play(GpsHintRow);
    EXPECT_TRUE(Shown(PartOf(Booster::GPS, "IconVideo")));
    EXPECT_FALSE(Shown(PartOf(Booster::GPS, "Panel")));
    // The second match has a new character, so the GPS of the first one no longer serves.
    gps = Player->CharacterBoosterGPS.Get();
    Click(ButtonOf(Booster::GPS));
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    // The reward id tells the ads facade what the video pays for. Each booster has its own; the
    // next test lists the other three.
    EXPECT_EQ(AdsManager::Instance()->CurrentRewardId(), 12);
    EXPECT_FALSE(gps->Effect->ActiveSelf()) << "not before the video pays";
    // 0.6 s for a video of 0.3 s. The effect must come with its end and not with the tap.
    Seconds(AdLength + 0.3);
    EXPECT_FALSE(engine::sdk::AdScreen::Current());
    EXPECT_TRUE(gps->Effect->ActiveSelf());
    EXPECT_FALSE(Shown(ButtonOf(Booster::GPS)));
    EXPECT_EQ(Charges(Booster::GPS), 0);
}

TEST_F(BoosterPanelTest, ABoosterWithoutAChargePlaysItsVideoThenTakesEffect) {
    Play(GpsHintRow);
    // Taken before any booster is used, as the base for the comparisons below.
    const float speed = Player->CurrentSpeed;
    const struct {
        Booster Type;
        int VideoId;
    } cases[] = {{Booster::Magnet, 9}, {Booster::Invisible, 11}, {Booster::Speed, 10}};
    auto active = [&](Booster type) {
        switch (type) {
            case Booster::Magnet: return Player->CharacterBoosterMagnet->IsMagnet();
            case Booster::Invisible: return Player->CharacterBoosterInvisible->IsInvisible();
            // Speed has no component to ask, so the change itself is measured. The full boost is
            // 1.5 times, and 1.4 leaves room for rounding: from a base of 4 the line is 5.6 and
            // the boosted value 6.
            default: return Player->CurrentSpeed > speed * 1.4f;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SlotName(c.Type));
        // A charge would be spent without a video, so each case first makes sure there is none.
        ASSERT_EQ(Charges(c.Type), 0);
        ASSERT_FALSE(active(c.Type));
        Click(ButtonOf(c.Type));
        ASSERT_TRUE(engine::sdk::AdScreen::Current());
        EXPECT_EQ(AdsManager::Instance()->CurrentRewardId(), c.VideoId);
        EXPECT_TRUE(Shown(ButtonOf(c.Type))) << "waits for the video";
        EXPECT_FALSE(active(c.Type));
        Seconds(AdLength + 0.3);
        EXPECT_FALSE(engine::sdk::AdScreen::Current());
        EXPECT_TRUE(active(c.Type));
        EXPECT_FALSE(Shown(ButtonOf(c.Type)));
        EXPECT_EQ(Charges(c.Type), 0) << "videos count nothing";
        Seconds(0.3);  // the stand-in loads the next video
    }
    EXPECT_NEAR(Player->CurrentSpeed, speed * 1.5f, 1e-4f);
    // Only the other three were tapped, and their videos must not draw on the GPS charge.
    EXPECT_EQ(Charges(Booster::GPS), 1) << "the free charge was not touched";
}

TEST_F(BoosterPanelTest, ABoosterVideoClosedEarlyGivesNothingAndTheButtonStaysForAnotherTry) {
    Play(GpsHintRow);
    Click(ButtonOf(Booster::GPS));  // the free charge: the GPS asks for its video from the next match on
    const float speed = Player->CurrentSpeed;
    // Remembered because an ad may hold the match still while it is open; afterwards the scale
    // must be what it was.
    const float timeScale = engine::Time::TimeScale();
    auto active = [&](Booster type) {
        switch (type) {
            case Booster::Magnet: return Player->CharacterBoosterMagnet->IsMagnet();
            case Booster::Invisible: return Player->CharacterBoosterInvisible->IsInvisible();
            case Booster::GPS: return Player->CharacterBoosterGPS->Effect->ActiveSelf();
            default: return Player->CurrentSpeed > speed * 1.4f;
        }
    };
    // The GPS comes last: its button is gone for the rest of this match after the tap above, so
    // its turn needs a new match, while the other three share the first one.
    for (Booster type : {Booster::Magnet, Booster::Invisible, Booster::Speed, Booster::GPS}) {
        SCOPED_TRACE(SlotName(type));
        if (type == Booster::GPS) Play(GpsHintRow);
        ASSERT_FALSE(active(type));
        // Set before the tap, as the video has to open in a state where it can be closed before it
        // pays.
        LetAdsCloseEarly();
        Click(ButtonOf(type));
        ASSERT_TRUE(CloseAdEarly());
        Seconds(0.5);
        EXPECT_FALSE(active(type));
        EXPECT_TRUE(Shown(ButtonOf(type))) << "still on offer";
        EXPECT_EQ(Charges(type), 0);
        EXPECT_EQ(engine::Time::TimeScale(), timeScale) << "the match goes on";

        LetAdsCloseEarly(AdLength);  // the next one is watched through
        Click(ButtonOf(type));
        // The same button is tapped again in the same match: a video broken off must not use up
        // the one try a match allows.
        Seconds(AdLength + 0.3);
        EXPECT_TRUE(active(type));
        Seconds(0.3);  // the stand-in loads the next video
    }
}

TEST_F(BoosterPanelTest, ThePanelSitsOnTheRightClearOfTheOtherControls) {
    // Chosen before Play, so the mode is in force when the character is created; the IsMobile
    // check confirms it took.
    P_Controller::ChosenMode = GameEnum::ControllerType::Mobile;  // the sticks and the jump button show too
    Play(5);                                                      // a child hides: the cardboard button shows too
    ASSERT_TRUE(Player->IsMobile());
    // A row points at one booster at most, so the hands are called up directly to have the most
    // crowded layout on screen.
    for (Booster type : AllBoosters) UI_ButtonBooster::Instance()->ShowBoosterFree(type);  // every hand at once
    // Beside a closet, so its button shows too.
    Closet* closet = engine::FindObjectOfType<Closet>();
    ASSERT_NE(closet, nullptr);
    // SetPosition takes a transform and not a point, so a short-lived object carries the closet's
    // exit position to it.
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->SetPosition(closet->OutPoint->Position());
    Player->SetPosition(mark->transform());
    engine::DestroyImmediate(mark);
    Step();
    Step();  // the closet is found in one frame's update, the button follows
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    std::vector<std::string> others = {"Controls/ButtonCameraView", "Controls/ButtonCardBoard", "Controls/ButtonCloset/Button",
                                       "Controls/Sticks/StickMove", "Controls/Sticks/StickLook", "Controls/Sticks/ButtonJump"};
    // Kept in the same order as others, with the pause button added last. An index equal to
    // others.size() therefore means ButtonPause, which the failure message below relies on.
    std::vector<engine::Rect> taken;
    for (const std::string& path : others) {
        GameObject* go = At(path);
        ASSERT_TRUE(Shown(go)) << path;
        taken.push_back(ScreenRect(go));
    }
    // The pause button hangs under its own root and not under the HUD, so At cannot reach it.
    engine::Transform* pause = GameObject::Find("UI_MatchButtonsB")->transform()->Find("ButtonPause");
    ASSERT_TRUE(pause && Shown(pause->gameObject()));
    taken.push_back(ScreenRect(pause->gameObject()));

    std::vector<engine::Rect> boosters;
    for (Booster type : AllBoosters) {
        SCOPED_TRACE(SlotName(type));
        const engine::Rect r = ScreenRect(ButtonOf(type));
        // The least size grows with the screen: at a height of 720 a button must be at least 57.6
        // pixels wide.
        EXPECT_GE(r.Width, screen.Height * 0.08f) << "big enough for a thumb";
        // With two opposite corners on the screen the whole rect is on it.
        EXPECT_TRUE(screen.Contains({r.XMin(), r.YMin()}) && screen.Contains({r.XMax(), r.YMax()}));
        EXPECT_GT(r.XMin(), screen.Width * 0.5f) << "on the right";
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_FALSE(Overlap(r, taken[i])) << (i < others.size() ? others[i] : "ButtonPause");
        // Compares with the buttons placed so far, so each pair is tested once: six pairs for four
        // boosters.
        for (const engine::Rect& b : boosters) EXPECT_FALSE(Overlap(r, b)) << "another booster";
        boosters.push_back(r);
        // These parts are measured apart, since a child can reach past the edge of its button.
        for (const char* part : {"Panel", "IconVideo"}) {
            const engine::Rect p = ScreenRect(PartOf(type, part));
            EXPECT_TRUE(screen.Contains({p.XMax(), p.YMax()})) << part;
        }
    }
    // A second loop, because the list of booster rects has to be complete first: a hand must keep
    // clear of all four buttons, its own among them.
    for (Booster type : AllBoosters) {
        GameObject* hand = PartOf(type, "Hand");
        ASSERT_TRUE(Shown(hand));
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_FALSE(Overlap(ScreenRect(hand), taken[i])) << SlotName(type) << " hand over " << i;
        for (const engine::Rect& b : boosters) EXPECT_FALSE(Overlap(ScreenRect(hand), b)) << SlotName(type) << " hand";
    }
}

}  // namespace
