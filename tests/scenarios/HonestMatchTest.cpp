/*
 * Plays whole matches on chosen campaign rows and compares what the player is shown, such as
 * clock, labels, popups and gold, with what the live objects do. The fixture prepares a record,
 * boots, taps through to a running match and then samples the clock and the seekers' places before
 * and after a wait. Ad length and record changes have to be set before Boot. Several tests shorten
 * the way to an outcome by acting on the mission directly, by killing the player, catching hiders
 * or moving a seeker, and then follow the real popups from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/script/WidgetPath.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Constants.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/world/ItemBase.h"
#include "support/RealGameFixture.h"
#include "ui/ingame/UI_ButtonCardBoard.h"
#include "ui/popups/PopupWin.h"
#include "ui/popups/WinArrow.h"

namespace {

// Campaign rows used here: 1 hide (tutorial, blind seekers, 35 s), 3 collect (Grimace), 5 hide
// (a child, 3 seekers, 45 s), 7 find (Mom, 9 hiders, 5 seekers, 100 s).
constexpr int CollectRow = 3;
constexpr int HideRow = 5;
constexpr int FindRow = 7;
constexpr int BlindSeekersRow = 1;  // hide, a child; the seekers cannot see, nobody catches in time

constexpr const char* PauseButton = "UI_MatchButtonsB/ButtonPause";
constexpr const char* PauseClose = "PopupPause/PanelMain/ButtonClose";

// The real game from the splash on, a returning player on a chosen row, and what the player
// sees of the match read from the real objects.
class HonestMatchTest : public RealGameFixture {
protected:
    // Ads of `seconds`; before Boot, so the stand-ins start with it.
    static void AdsOfLength(double seconds) {
        engine::sdk::SdkSettings ads;
        // With both delays at zero, AdLength is the only one of these settings that adds waiting
        // time to a test.
        ads.InitDelay = ads.LoadDelay = 0;
        ads.AdLength = seconds;
        engine::sdk::Sdk::ResetForTests(ads);
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it. A test that
    // must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE, as FirstRowsTest does.
    void StartRow(int playId) {
        ReturningPlayer(playId);
        Boot();
        ASSERT_TRUE(Play());
    }
    // The play tap; from play id 4 on the role popup comes first and is closed (the row's own role).
    bool Play() {
        // The day's reward greets the second visit of the home screen; a player closes it.
        if (Open("PopupDailyReward") && !TapAndSettle("PopupDailyReward/PanelMain/ButtonClose")) return false;
        // The second after the tap gives the role popup time to open before it is looked for.
        if (!Tap("UI_ButtonTapToPlay/ButtonTapToPlay") || !Wait(1.0)) return false;
        engine::GameObject* close = WidgetPath::Find("PopupChooseYourRole/PanelMain/ButtonClose");
        // A missing or inactive close button means no role popup came up, which is fine. Only a
        // button that is there and cannot be tapped makes the start fail.
        if (close && close->ActiveInHierarchy() && !Tap("PopupChooseYourRole/PanelMain/ButtonClose")) return false;
        return WaitFor("playing", 30) && Wait(0.5);
    }
    static Mission* Match_() { return Mission::Instance(); }
    static int Clock() { return Mission::Instance()->State().SecondsLeft(); }
    // Empty references are skipped, so a place's index matches the same seeker in two samples only
    // while the list of living references stays the same.
    static std::vector<engine::Vector3> SeekerPlaces() {
        std::vector<engine::Vector3> places;
        for (const auto& a : Mission::Instance()->GetBotAdultList())
            if (a) places.push_back(a->transform()->Position());
        return places;
    }
    // Returns the largest distance between a seeker's old and new place, paired by index up to the
    // shorter list. Moves of 0, 0.1 and 0.4 give 0.4. A tiny result therefore means that all of
    // them stood still, a large one that at least one walked. With no seekers it is 0, so a
    // standstill check needs a list that is not empty.
    static float MostMoved(const std::vector<engine::Vector3>& before) {
        const std::vector<engine::Vector3> now = SeekerPlaces();
        float most = 0.f;
        for (size_t i = 0; i < before.size() && i < now.size(); ++i)
            most = std::max(most, engine::Vec::Distance(before[i], now[i]));
        return most;
    }
    static P_Controller* Player() { return P_Controller::Instance(); }
    bool Open(const std::string& popup) const {
        // The list is copied once so that begin and end belong to the same vector.
        const auto popups = Match().Popups;
        return std::find(popups.begin(), popups.end(), popup) != popups.end();
    }
    // A missing widget gives a marker with its path instead of a crash, so a failed comparison
    // names what was not found.
    static std::string Text(const std::string& path) {
        engine::GameObject* go = WidgetPath::Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    // Stands the seeker `adult` right beside the player.
    static void BesidePlayer(BotAdult* adult) {
        adult->transform()->SetPosition(Player()->transform()->Position() + engine::Vector3(0.4f, 0.f, 0.f));
        // The transform was set directly, so physics is brought up to date at once instead of at
        // some later step.
        engine::Physics::SyncTransforms();
    }
};

TEST_F(HonestMatchTest, PauseFreezesTheClockTheSeekersAndEveryCatchAndResumesWhereItStopped) {
    StartRow(FindRow);
    Wait(2.0);
    ASSERT_TRUE(Tap(PauseButton));
    // Sampled after the tap, so the frames the tap itself took are not counted as pause.
    const int clock = Clock();
    const std::vector<engine::Vector3> seekers = SeekerPlaces();
    ASSERT_FALSE(seekers.empty());
    Wait(5.0);
    EXPECT_EQ(Clock(), clock) << "five seconds of pause";
    EXPECT_EQ(Match().TimeScale, 0.f);
    EXPECT_LT(MostMoved(seekers), 0.01f) << "the seekers stand still";

    // A seeker put right beside the paused player catches nobody.
    BotAdult* adult = Match_()->GetBotAdultList().front().Get();
    // Standing this close is enough for a catch in a running match, as the reborn test shows on
    // its row, so surviving here is due to the pause.
    BesidePlayer(adult);
    Wait(2.0);
    EXPECT_FALSE(Player()->IsDeath());
    EXPECT_FALSE(Open("PopupLose"));

    ASSERT_TRUE(Tap(PauseClose));
    // Moved away from the player, or it could catch as soon as the match runs again. The new
    // places are sampled after this jump, so the 30 units do not count as walking.
    adult->transform()->SetPosition(adult->transform()->Position() + engine::Vector3(30.f, 0.f, 0.f));
    const std::vector<engine::Vector3> resumed = SeekerPlaces();
    // A tenth of a second over two, so that exactly two whole seconds have gone from the clock: 97
    // becomes 95.
    Wait(2.1);
    EXPECT_EQ(Clock(), clock - 2) << "the clock goes on from where it stopped";
    EXPECT_GT(MostMoved(resumed), 0.3f) << "the seekers walk again";
}

TEST_F(HonestMatchTest, TheFirstMatchCardHoldsTheMatchUntilItIsTapped) {
    LoadRecord();
    PopupInputName::SetName();  // named, but the first-match card not seen yet
    LevelModels::GetData().PlayId = 0;
    // The changes above are made to the loaded record in memory; they are saved before Boot, so
    // the game starts from them.
    SaveRecord();
    Boot();
    ASSERT_TRUE(PlayFromHome());
    const int clock = Clock();
    Wait(5.0);
    EXPECT_EQ(Clock(), clock) << "nobody can play behind the card";
    ASSERT_TRUE(Tap("UI_Hud/Controls/UI_Tutorial/Card"));
    Wait(2.1);
    EXPECT_EQ(Clock(), clock - 2);
}

TEST_F(HonestMatchTest, AFiveSecondBoosterVideoHoldsTheMatch) {
    // Has to come before StartRow, which boots the game.
    AdsOfLength(5.0);
    StartRow(FindRow);
    Wait(1.0);
    ASSERT_TRUE(Tap("UI_Hud/UI_ButtonBooster/Content/ButtonSpeed"));
    // The video may need some frames to come up, so this polls frame by frame, for 30 at most.
    for (int i = 0; i < 30 && !engine::sdk::AdScreen::Current(); ++i) Do(R"({"frames": 1})");
    ASSERT_TRUE(engine::sdk::AdScreen::Current()) << "the booster asks for a video";
    Do(R"({"frames": 2})");
    const int clock = Clock();
    const std::vector<engine::Vector3> seekers = SeekerPlaces();
    // Stays half a second short of the ad's five, so the ad must still be on screen for the next
    // checks.
    Wait(4.5);
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    EXPECT_EQ(Clock(), clock);
    EXPECT_LT(MostMoved(seekers), 0.01f);
    // Stepping single frames stops right as the ad closes, so the clock is read before the resumed
    // match can take a second off it.
    for (int i = 0; i < 120 && engine::sdk::AdScreen::Current(); ++i) Do(R"({"frames": 1})");
    ASSERT_FALSE(engine::sdk::AdScreen::Current()) << "the ad closed";
    EXPECT_EQ(Clock(), clock) << "unchanged across the whole ad";
    Wait(2.1);
    EXPECT_EQ(Clock(), clock - 2);
}

TEST_F(HonestMatchTest, TheExtraThirtySecondsStartWhenTheAdCardCloses) {
    AdsOfLength(1.0);
    StartRow(FindRow);
    // Adds the difference, which is negative here: at 98 seconds it adds -96 and leaves 2. The
    // three seconds that follow run the clock out.
    Match_()->AddTime(2 - Clock());  // a clock about to run out
    Wait(3.0);
    ASSERT_TRUE(Open("PopupTimeUp"));
    // A viewer who leaves the watched card up for a while before closing it.
    engine::Application::SetHeadless(false);
    // The ad is one second long, yet with headless off its card stays up for the whole 8.2 seconds
    // until Close is called. In the other ad tests here it goes away by itself.
    ASSERT_TRUE(Tap("PopupTimeUp/PanelMain/ButtonWatch"));
    Wait(1.2 + 7.0);
    ASSERT_TRUE(engine::sdk::AdScreen::Current()) << "the card is still up";
    // The extra time has already been granted at this point; it just must not run yet.
    EXPECT_EQ(Clock(), 30) << "nothing of the extra time goes under the card";
    engine::sdk::AdScreen::Close();
    engine::Application::SetHeadless(true);
    Wait(1.1);
    EXPECT_EQ(Clock(), 29);
    EXPECT_FALSE(Open("PopupTimeUp"));
}

// The parameter is the length of the ad in seconds.
class MultiplierTest : public HonestMatchTest, public ::testing::WithParamInterface<double> {};

TEST_P(MultiplierTest, TheArrowStopsAtTheTapAndTheVideoPaysThatMultiplier) {
    AdsOfLength(GetParam());
    ReturningPlayer(FindRow);
    LoadRecord();
    GameSave::Rate();  // no rating prompt in front of the results
    SaveRecord();
    Boot();
    ASSERT_TRUE(Play());
    // Every hider is reported as caught straight to the match state, which wins a find row without
    // playing it. The loop ends because each report lowers the number left.
    MatchState& state = Match_()->State();
    while (state.HidersLeft() > 0) state.HiderCaught();
    ASSERT_TRUE(WaitFor("won", 2));
    Wait(4.5);
    ASSERT_TRUE(Open("PopupWin"));
    Wait(1.3);  // the arrow swings meanwhile
    WinArrow* arrow = PopupWin::Instance()->WinArrow.Get();
    ASSERT_NE(arrow, nullptr);
    // Read before the tap, so the whole reward shows up as the difference.
    const int gold = GameModels::GetData().Gold;
    ASSERT_TRUE(Tap("PopupWin/PanelMain/ButtonReward"));
    // The tap has landed (the press and release take a frame or two): the arrow stands still now.
    const int atTap = arrow->Value();
    EXPECT_EQ(PopupWin::Instance()->ChosenMultiplier(), atTap);
    // The value is a whole number and could stay the same while the arrow still moved a little, so
    // the position is compared as well.
    const engine::Vector3 placeAtTap = arrow->transform()->Position();
    Wait(GetParam() * 0.5);
    EXPECT_LT(engine::Vec::Distance(arrow->transform()->Position(), placeAtTap), 0.5f) << "the arrow stopped at the tap";
    EXPECT_EQ(arrow->Value(), atTap);
    // The second half of the ad plus a second for the payout. If the arrow stood at 3, the gold
    // must have grown by exactly three times GoldWin.
    Wait(GetParam() * 0.5 + 1.0);
    EXPECT_EQ(GameModels::GetData().Gold, gold + Constants::GoldWin * atTap) << "the video pays the tapped multiplier";
}

// The lengths give an arrow that kept swinging different times to drift before it is read again:
// 0.5, 1.65 and 2.5 seconds.
INSTANTIATE_TEST_SUITE_P(AdLengths, MultiplierTest, ::testing::Values(1.0, 3.3, 5.0));

TEST_F(HonestMatchTest, NoWinWhileThePlayerLiesDeadOnACollectRow) {
    StartRow(CollectRow);
    // The order matters: the player has to be dead before the last item is taken.
    Player()->Death();
    ASSERT_TRUE(Player()->IsDeath());
    // Wanderers carry off every item left, the last one too.
    for (const auto& item : Match_()->GetItemList())
        if (item && !item->IsComplete()) item->Catch();
    // Longer than the 4.5 seconds after which other tests here find the results open, so a late
    // win would be noticed too.
    Wait(6.0);
    EXPECT_FALSE(Match_()->IsWin());
    EXPECT_FALSE(Open("PopupWin"));
    // This record was never marked as rated, so a wrongly counted win could show the rating prompt
    // before any results.
    EXPECT_FALSE(Open("PopupRate"));
    EXPECT_TRUE(Open("PopupLose")) << "the lose offer decides";
}

TEST_F(HonestMatchTest, ASeekingPlayersDeathLeavesTheFoundCounter) {
    StartRow(FindRow);
    // One real find first, so the counter has something to lose: it must read 1/9 before and after
    // the player's own death.
    Match_()->GetBotBabyList().front()->Death();
    Wait(1.0);
    const std::string found = Text("UI_Hud/PanelFindBaby/Panel/TxtBabyCount");
    const std::string left = Text("UI_Hud/UI_PlayerCount/Content/TxtNumberBaby");
    EXPECT_EQ(found, "1/9");
    Player()->Death();
    Wait(1.0);
    EXPECT_EQ(Text("UI_Hud/PanelFindBaby/Panel/TxtBabyCount"), found);
    EXPECT_EQ(Text("UI_Hud/UI_PlayerCount/Content/TxtNumberBaby"), left);
}

TEST_F(HonestMatchTest, TheCardboardCycleEndsAfterAPauseAndTheButtonWorksAgain) {
    // Seekers that cannot see keep a catch from ending the match during the long waits.
    StartRow(BlindSeekersRow);
    const char* button = "UI_Hud/Controls/ButtonCardBoard";
    ASSERT_TRUE(Tap(button));
    ASSERT_TRUE(Match().Player.Disguised);
    Wait(1.0);
    ASSERT_TRUE(Tap(PauseButton));
    // Far longer than the disguise lasts in a running match, where it is gone after about four
    // seconds, one before this pause and three after it. A timer that ignored the pause would have
    // ended it by now.
    Wait(12.0);
    EXPECT_TRUE(Match().Player.Disguised) << "frozen with the match";
    ASSERT_TRUE(Tap(PauseClose));
    Wait(3.0);
    EXPECT_FALSE(Match().Player.Disguised) << "the disguise lasts a third of the cycle";
    // Brings the running time since the press to about twelve seconds, again without the pause,
    // and by then the whole cycle must be over.
    Wait(8.0);
    UI_ButtonCardBoard* cardboard = UI_ButtonCardBoard::Instance();
    EXPECT_FALSE(cardboard->IsCycleRunning()) << "the cycle ends";
    EXPECT_EQ(cardboard->CycleImage->FillAmount, 0.f);
    ASSERT_TRUE(Tap(button));
    EXPECT_TRUE(Match().Player.Disguised) << "a new press disguises again";
}

// Name only labels the test case, Win picks the way the match is ended, and Title is the exact
// text expected on the results popup.
struct TitleCase {
    const char* Name;
    bool Win;
    const char* Title;
};

class ResultsTitleTest : public HonestMatchTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ResultsTitleTest, TheResultsSayHowTheMatchEnded) {
    ReturningPlayer(FindRow);
    LoadRecord();
    // A first result brings up the rating prompt whether won or lost, so it is marked as done for
    // both outcomes.
    GameSave::Rate();
    SaveRecord();
    Boot();
    ASSERT_TRUE(Play());
    if (GetParam().Win) {
        MatchState& state = Match_()->State();
        while (state.HidersLeft() > 0) state.HiderCaught();
        Wait(4.5);
    } else {
        Player()->Death();
        Wait(2.2);
        ASSERT_TRUE(Open("PopupLose"));
        // The decline button comes later than the popup itself, so the tap has to wait for it.
        Wait(2.6);
        ASSERT_TRUE(Tap("PopupLose/PanelMain/ButtonNoThanks"));
        Wait(0.5);
    }
    ASSERT_TRUE(Open("PopupWin"));
    EXPECT_EQ(Text("PopupWin/PanelMain/TxtTitle"), GetParam().Title);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ResultsTitleTest,
                         ::testing::Values(TitleCase{"Win", true, "关卡完成"}, TitleCase{"Loss", false, "关卡失败"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HonestMatchTest, ARebornPlayerSurvivesTheShieldBesideTheCatcher) {
    AdsOfLength(0.3);
    StartRow(HideRow);
    BotAdult* catcher = Match_()->GetBotAdultList().front().Get();
    ASSERT_NE(catcher, nullptr);
    BesidePlayer(catcher);
    // Gives the seeker up to 120 frames to catch and stops at the first frame that shows the
    // player dead.
    for (int i = 0; i < 120 && !Player()->IsDeath(); ++i) Do(R"({"frames": 1})");
    ASSERT_TRUE(Player()->IsDeath()) << "the seeker beside the player catches";
    Wait(2.2);
    ASSERT_TRUE(Open("PopupLose"));
    ASSERT_TRUE(Tap("PopupLose/PanelMain/ButtonWatch"));
    for (int i = 0; i < 120 && Player()->IsDeath(); ++i) Do(R"({"frames": 1})");
    ASSERT_FALSE(Player()->IsDeath()) << "revived";
    ASSERT_TRUE(Player()->IsRebornTime());
    // The catcher stays right beside the player for the whole protection.
    const int frames = static_cast<int>(Player()->TimeReborn * 60.f) - 6;
    // The count is the protection time at 60 frames a second, less six frames, so the loop ends a
    // tenth of a second before the shield does. A TimeReborn of 3 would give 174 frames.
    for (int i = 0; i < frames; ++i) {
        // Repeated each frame, since the seeker may walk off between frames and the test would
        // then prove nothing.
        BesidePlayer(catcher);
        Do(R"({"frames": 1})");
        ASSERT_FALSE(Player()->IsDeath()) << "caught under the shield after " << i << " frames";
    }
    EXPECT_NE(catcher->Target(), Player()->transform()) << "the player is not its quarry";
}

TEST_F(HonestMatchTest, AMapCardPlaysThatMapsNextLevelAndTheCardKeepsItsRecord) {
    ReturningPlayer(6);  // the campaign is at play id 6
    LoadRecord();
    GameSave::Rate();
    SaveRecord();
    Boot();
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonMaps"));
    EXPECT_EQ(Text("UI_Maps/PanelMain/Map2/TxtLose"), "LOSE: 0");
    ASSERT_TRUE(Tap("UI_Maps/PanelMain/Map2"));
    ASSERT_TRUE(WaitFor("home", 20));
    Wait(0.5);
    // The campaign rows that belong to map 2, in the order its card plays them. Their PlayId is a
    // row of the whole campaign, not a level number within the map.
    const std::vector<LevelConfig> mapRows = LevelModels::GetMapLevel(2);
    EXPECT_EQ(Match().Map, 2);
    EXPECT_EQ(Match().PlayId, mapRows.front().PlayId) << "the map's first level, not the campaign's next";
    EXPECT_EQ(Text("UI_Hud/UI_PanelLevel"), "LV 1/" + std::to_string(mapRows.size()));

    ASSERT_TRUE(Play());
    Player()->Death();
    Wait(2.2);
    ASSERT_TRUE(Open("PopupLose"));
    Wait(2.6);
    ASSERT_TRUE(Tap("PopupLose/PanelMain/ButtonNoThanks"));
    Wait(3.0);
    ASSERT_TRUE(Tap("PopupWin/PanelMain/ButtonNoThanks"));
    ASSERT_TRUE(WaitFor("home", 20));
    Wait(0.5);

    ASSERT_NE(LevelModels::GetOwner(2), nullptr);
    // The map's own progress counts from zero within its rows, so 1 stands for its second level.
    // The lost match was enough to move it on.
    EXPECT_EQ(LevelModels::GetOwner(2)->PlayId, 1) << "the map moved on";
    EXPECT_EQ(LevelModels::GetData().PlayId, 6) << "the campaign did not";
    // Two records are kept per map: LevelModels holds how far it has been played, GameModels its
    // wins and losses.
    EXPECT_EQ(GameModels::GetOwner(2)->Lose, 1);
    EXPECT_EQ(Match().PlayId, 6) << "the next match is the campaign's again";
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonMaps"));
    EXPECT_EQ(Text("UI_Maps/PanelMain/Map2/TxtLose"), "LOSE: 1");
    EXPECT_EQ(Text("UI_Maps/PanelMain/Map2/TxtWin"), "WIN: 0");

    // The card again: the map's second level, and the level line says so.
    ASSERT_TRUE(Tap("UI_Maps/PanelMain/Map2"));
    ASSERT_TRUE(WaitFor("home", 20));
    Wait(0.5);
    // Index 1 is the progress stored above, and the level line shows it counted from one, as 2.
    EXPECT_EQ(Match().PlayId, mapRows.at(1).PlayId);
    EXPECT_EQ(Text("UI_Hud/UI_PanelLevel"), "LV 2/" + std::to_string(mapRows.size()));
}

// MonstersOut means taken out of play: true expects none of the four catchers to be active, false
// expects all of them.
struct FirstRowCase {
    int PlayId;
    bool MonstersOut;
};

class FirstRowsTest : public HonestMatchTest, public ::testing::WithParamInterface<FirstRowCase> {};

// The tutorial and the first collect row teach: no monster or trap on the map can catch the player.
TEST_P(FirstRowsTest, TheFirstRowsPlayWithoutMonstersAndTraps) {
    ASSERT_NO_FATAL_FAILURE(StartRow(GetParam().PlayId));
    // The object paths below begin with Mission_0, so they only mean something on map 0.
    ASSERT_EQ(Match().Map, 0);
    int catchers = 0;
    for (const char* name : {"Monster_First", "Monster_Third", "Monster_Four", "Trap"})
        catchers += WidgetPath::Find(std::string("Mission_0/") + name) &&
                            WidgetPath::Find(std::string("Mission_0/") + name)->ActiveInHierarchy()
                        ? 1
                        : 0;
    EXPECT_EQ(catchers, GetParam().MonstersOut ? 0 : 4);
    // On the row that keeps its monsters, a catch by one of them is allowed, so the idle wait does
    // not apply.
    if (!GetParam().MonstersOut) return;
    // Standing still for a while: seekers may still find the player, nothing of the level's may.
    Wait(20.0);
    // A player who is still alive has no cause and passes, and so does one caught by a seeker.
    const std::string cause = Player()->IsDeath() ? Player()->LastCatchCause() : "";
    EXPECT_NE(cause, "monster");
    EXPECT_NE(cause, "trap");
}

// Row 8 is the counter-check: it shows that the four names do exist on the map and are active on a
// later row.
INSTANTIATE_TEST_SUITE_P(Rows, FirstRowsTest,
                         ::testing::Values(FirstRowCase{0, true}, FirstRowCase{1, true}, FirstRowCase{2, true},
                                           FirstRowCase{3, true}, FirstRowCase{8, false}),
                         [](const auto& info) { return "PlayId" + std::to_string(info.param.PlayId); });

}  // namespace
