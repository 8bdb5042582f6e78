/*
 * Runs the daily reward popup in a loaded Home scene and checks it against the stored calendar
 * state. A test sets DayIndex and the claimed days, opens the popup, then acts on a slot through a
 * press, a paid video call or the video button. The result is read from the models, the reward
 * popup and a seven-letter string that sums up the look of the slots. DayIndex is the last
 * unlocked day, and the video can open the day after it once the unlocked days are claimed.
 */
#include <set>
#include <string>

#include "data/DailyRewardModels.h"
#include "data/GameModels.h"
#include "framework/TimerUtils.h"
#include "framework/UserLocale.h"
#include "game/Constants.h"
#include "engine/core/Application.h"
#include "engine/sdk/Sdk.h"
#include "home/HomeFixture.h"
#include "services/AdsManager.h"
#include "support/EarlyClose.h"
#include "services/AdsRewardID.h"
#include "ui/daily/DailyRewardSlot.h"
#include "ui/daily/PopupDailyReward.h"
#include "ui/popups/PopupReward.h"

// The real calendar popup with the reward popup and the counters.
class CalendarTest : public HomeFixture {
protected:
    // The record is filled before the scene loads and the popup shows, so the slots are drawn from
    // the wanted state. DayIndex is written directly instead of through NextDay, which lets a case
    // start at any day. Claim only marks a day and pays nothing, so Gold is still 0 after days 1
    // and 2 are claimed here.
    void OpenCalendar(int dayIndex, std::set<int> claimed) {
        DailyRewardModels::GetData().DayIndex = dayIndex;
        for (int day : claimed) DailyRewardModels::Claim(day);
        LoadSceneOf("Home", {Tpl("UI/PopupDailyReward"), Tpl("UI/PopupReward"), Tpl("UI/UI_Currency")});
        PopupDailyReward::Instance()->Show();
        Step(30);
    }
    // Days count from 1 and Slots from 0, so day 7 is index 6.
    static engine::GameObject* Slot(int day) {
        return PopupDailyReward::Instance()->Slots.at(static_cast<size_t>(day - 1))->gameObject();
    }
    static DailyRewardSlot* SlotOf(int day) { return Slot(day)->GetComponent<DailyRewardSlot>(); }
    static void Tap(int day) { SlotOf(day)->OnPointerDown({}); }

    // One letter per day: C claimable, X claimed, L locked, W locked with the video.
    static std::string Looks() {
        // Builds the string from what is on screen, not from the models, so a slot that was not
        // redrawn shows up as a wrong letter. A look counts only when its signs agree: a slot with
        // the daily_current sprite that does not pulse gives '?', which no expected string
        // contains. A locked slot needs a visible and moving video button for W; otherwise it is
        // L.
        std::string looks;
        for (int day = 1; day <= 7; ++day) {
            engine::GameObject* slot = Slot(day);
            bool pulsing = engine::Tweens::IsTweening(slot->transform());
            if (Shows(slot, "Hand") && Shows(slot, "Active") && pulsing && SpriteOf(slot) == "daily_current")
                looks += 'C';
            else if (Shows(slot, "ClaimPanel") && SpriteOf(slot) == "daily_claimed")
                looks += 'X';
            else if (SpriteOf(slot) == "daily_locked" && !Shows(slot, "Hand"))
                looks += Shows(slot, "ButtonWatchAds") &&
                                 engine::Tweens::IsTweening(Child(slot, "ButtonWatchAds")->transform())
                             ? 'W'
                             : 'L';
            else
                looks += '?';
        }
        return looks;
    }
};

struct CalendarCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* Label;
    int DayIndex;
    std::set<int> Claimed;
    const char* Looks;
};

class CalendarLooksTest : public CalendarTest, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarLooksTest, EachDayShowsWhatTheCalendarAllows) {
    OpenCalendar(GetParam().DayIndex, GetParam().Claimed);
    EXPECT_EQ(Looks(), GetParam().Looks);
}

// Days up to DayIndex are X or C, later ones L or W. With DayIndex 5 and day 1 claimed, days 2 to
// 5 are claimable together: XCCCCLL. With DayIndex 2, day 3 gets the video only when both 1 and 2
// are claimed; leaving day 2 open gives XCLLLLL. At DayIndex 0 even day 1 has no video.
INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarLooksTest,
    ::testing::Values(CalendarCase{"NotStarted", 0, {}, "LLLLLLL"},
                      CalendarCase{"ThirdDayAfterTwoClaims", 3, {1, 2}, "XXCLLLL"},
                      CalendarCase{"FourDaysOpenAtOnce", 5, {1}, "XCCCCLL"},
                      CalendarCase{"VideoForTheNextDay", 2, {1, 2}, "XXWLLLL"},
                      CalendarCase{"NoVideoAfterAnUnclaimedDay", 2, {1}, "XCLLLLL"},
                      CalendarCase{"Complete", 7, {1, 2, 3, 4, 5, 6, 7}, "XXXXXXX"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(CalendarTest, ClaimingPaysShowsTheRewardAndOffersTheNextDay) {
    OpenCalendar(3, {1, 2});
    Tap(3);
    Step(30);

    // Claiming day 3 leaves no unlocked day open, so day 4 turns from L to W.
    EXPECT_EQ(Looks(), "XXXWLLL");
    EXPECT_EQ(GameModels::GetData().Gold, 2000);
    EXPECT_EQ(GameModels::GetData().Diamond, 0);
    EXPECT_EQ(TextOf(engine::GameObject::Find("UI_Currency"), "TxtGold"), "2000");
    EXPECT_TRUE(IsOpen<PopupReward>());
    EXPECT_TRUE(IsOpen<PopupDailyReward>());  // claiming does not close the calendar
    // The claim is read again after a restart, so it must have reached the store and not just
    // memory.
    Restart();
    EXPECT_TRUE(DailyRewardModels::IsClaimed(3));
}

TEST_F(CalendarTest, PressingALockedOrClaimedDayDoesNothing) {
    OpenCalendar(3, {1, 2});
    const std::string before = StoredRecord();
    // Day 1 is already claimed; days 4 and 7 are beyond DayIndex 3. Comparing the whole stored
    // record also catches a change to a field that the looks do not show.
    for (int day : {1, 4, 7}) Tap(day);
    Step(30);
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_FALSE(IsOpen<PopupReward>());
    EXPECT_EQ(Looks(), "XXCLLLL");
}

TEST_F(CalendarTest, DaySevenShowsGoldWithTheLocaleSeparatorAndDiamonds) {
    OpenCalendar(7, {1, 2, 3, 4, 5, 6});
    engine::GameObject* slot = Slot(7);
    EXPECT_TRUE(Shows(slot, "GoldPanel"));
    EXPECT_TRUE(Shows(slot, "DiamondPanel"));
    // The amount is 10000; the separator is taken from the locale so that the check does not
    // depend on the machine's settings.
    EXPECT_EQ(TextOf(slot, "TxtGold"), "10" + UserLocale::ThousandsSeparator() + "000");
    EXPECT_EQ(TextOf(slot, "TxtDiamond"), "5");
    EXPECT_EQ(TextOf(slot, "TxtDay"), "天7");
    // Day 3 pays 0 diamonds, so its panel stays hidden.
    EXPECT_FALSE(Shows(Slot(3), "DiamondPanel"));

    Tap(7);
    EXPECT_EQ(GameModels::GetData().Gold, 10000);
    EXPECT_EQ(GameModels::GetData().Diamond, 5);
}

TEST_F(CalendarTest, TheVideoUnlocksAndClaimsTheNextDayOnce) {
    OpenCalendar(2, {1, 2});
    DailyRewardSlot* day3 = SlotOf(3);
    // Calls the payout handler directly, without an ad. A reward meant for a different screen must
    // leave DayIndex at 2.
    day3->OnWatchPaid(AdsRewardID::LuckyWheel);  // another screen's reward
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);

    day3->OnWatchPaid(AdsRewardID::DailyReward);
    // The first payment moves DayIndex from 2 to 3 and claims day 3. A second one that counted
    // would show as DayIndex 4 or 4000 gold.
    day3->OnWatchPaid(AdsRewardID::DailyReward);  // paid twice: still one day
    Step(30);
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 3);
    EXPECT_TRUE(DailyRewardModels::IsClaimed(3));
    EXPECT_EQ(GameModels::GetData().Gold, 2000);
    EXPECT_EQ(GameModels::GetData().Diamond, 0);  // this video pays no bonus diamond
    EXPECT_EQ(Looks(), "XXXWLLL");
}

TEST_F(CalendarTest, AVideoClosedEarlyUnlocksNothingAndTheButtonStillWorks) {
    engine::sdk::SdkSettings quick;
    // Without delays a video is ready after the few frames stepped below.
    quick.InitDelay = quick.LoadDelay = quick.AnalyticsCheckDelay = 0;
    engine::sdk::Sdk::ResetForTests(quick);
    engine::Application::SetHeadless(true);  // a watched video closes itself
    // A failed ASSERT returns from the test at once. The destructor still runs then, so the SDK
    // settings and headless mode, which are global, do not leak into later tests.
    struct Restore {
        ~Restore() {
            engine::sdk::Sdk::ResetForTests();
            engine::Application::SetHeadless(false);
        }
    } restore;
    OpenCalendar(2, {1, 2});
    ASSERT_EQ(Looks(), "XXWLLLL");
    AdsManager* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Step(3);
    ASSERT_TRUE(ads->IsVideoAvailable());
    engine::Button* watch = Child(Slot(3), "ButtonWatchAds")->GetComponent<engine::Button>();

    LetAdsCloseEarly();
    watch->Press();
    // Must return true, which shows that the press really started an ad; otherwise the checks for
    // no reward would pass without testing anything.
    ASSERT_TRUE(CloseAdEarly());
    Step(30);
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);
    EXPECT_FALSE(DailyRewardModels::IsClaimed(3));
    EXPECT_EQ(GameModels::GetData().Gold, 0);
    EXPECT_EQ(Looks(), "XXWLLLL");

    LetAdsCloseEarly(0);  // the next one is watched through
    ASSERT_TRUE(ads->IsVideoAvailable());
    // The same button is pressed again, so the aborted ad must not have left it dead.
    watch->Press();
    Step(30);
    EXPECT_TRUE(DailyRewardModels::IsClaimed(3));
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 3);
}

TEST_F(CalendarTest, TheVideoOfAStaleSlotUnlocksNothing) {
    OpenCalendar(2, {1, 2});
    DailyRewardSlot* day3 = SlotOf(3);
    // The calendar moves on while the video plays: day 3 is unlocked by the new day.
    DailyRewardModels::NextDay();
    // DayIndex is already 3 when the payment arrives. The slot still claims its day, but must not
    // push DayIndex on to 4.
    day3->OnWatchPaid(AdsRewardID::DailyReward);
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 3);
    EXPECT_TRUE(DailyRewardModels::IsClaimed(3));
    // And a slot further on is not the next day at all.
    SlotOf(5)->OnWatchPaid(AdsRewardID::DailyReward);
    // The next day would be 4, so a payment to slot 5 neither unlocks nor claims.
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 3);
    EXPECT_FALSE(DailyRewardModels::IsClaimed(5));
}
