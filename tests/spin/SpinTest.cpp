/*
 * Drives the lucky wheel popup and checks its sectors, free-spin countdown, video spins and
 * milestone prizes against the models and saved preferences. A turn is started by a button or by
 * SpinTo, runs on the stepped clock, and pays when it ends, so tests let it finish before they
 * read rewards. Time is moved by hand, and a restart followed by OpenScene stands for launching
 * the game again, with the popup pointers fetched anew. The last test loads the game scene itself
 * to see that both popups and the home button work there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "support/HomeFixture.h"
#include "support/EarlyClose.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimerUtils.h"
#include "game/Constants.h"
#include "ui/choose/UI_ButtonTapToPlay.h"
#include "ui/shop/PopupSkin.h"
#include "ui/spin/PopupSpin.h"
#include "ui/spin/SpinPrizeSlot.h"
#include "ui/spin/UI_ButtonLuckySpin.h"
#include "ui/spin/UI_SpinPrize.h"
#include "ui/spin/WheelSlot.h"

namespace {

using Item = GameEnum::ItemType;
using engine::PlayerPrefs;

// The lucky wheel as the game ships it, in a home screen of its own.
class SpinTest : public HomeFixture {
protected:
    // Scene building is kept apart in OpenScene so that tests can repeat it after Restart without
    // running the base set-up again.
    void SetUp() override {
        HomeFixture::SetUp();
        OpenScene();
    }
    // The game scene's part that the wheel needs; the popup's start grants the daily free spin.
    void OpenScene() {
        SpawnSharedPopups();
        ASSERT_NE(Spawn("UI/PopupSpin"), nullptr);
        // Wheel and Prizes are assigned again at each call, because after a restart the popup is a
        // newly spawned one.
        Wheel = PopupSpin::Instance();
        Prizes = Wheel->SpinPrize.Get();
        ASSERT_NE(Prizes, nullptr);
        ASSERT_EQ(Prizes->Slots.size(), 3u);
        Step();
    }
    void Open() {
        Wheel->Show();
        Step();
    }
    std::string Label() const { return TextOf(Wheel->TxtFreeSpin); }
    float WheelAngle() const { return Wheel->Wheel->LocalEulerAngles().z; }
    // Looks up by Id, not by position in the list, and gives null for an unknown id. Id 0 is the
    // skin milestone, 1 the gold one and 2 the diamond one.
    SpinPrizeSlot* Milestone(int id) const {
        for (const auto& slot : Prizes->Slots)
            if (slot && slot->Id == id) return slot.Get();
        return nullptr;
    }
    // Lets a turn run out.
    void FinishTurn() { Wait(PopupSpin::SpinTime + 0.1); }

    PopupSpin* Wheel = nullptr;
    UI_SpinPrize* Prizes = nullptr;
};

TEST_F(SpinTest, SlotsStandAtTheirAnglesAndShowTheirPrizes) {
    Open();
    ASSERT_EQ(Wheel->Slots.size(), 8u);
    // Indexed by slot id: the eight multiples of 45 degrees, each used once and not in order
    // around the wheel.
    const float angles[8] = {90, 270, 0, 225, 45, 135, 315, 180};
    for (int i = 0; i < 8; ++i) {
        WheelSlot* slot = Wheel->Slots[i].Get();
        EXPECT_EQ(slot->Angle(), angles[i]);
        // Adding a full turn before the remainder brings a negative reading into 0 to 360, so -90
        // compares as 270.
        EXPECT_NEAR(std::fmod(slot->RectSlot->LocalEulerAngles().z + 360.f, 360.f), angles[i], 0.01) << i;
        EXPECT_EQ(slot->WheelConfig().Id, i);
    }
    EXPECT_EQ(Wheel->Slots[1]->Icon->Sprite, "gold_icon");
    EXPECT_EQ(TextOf(Wheel->Slots[1]->TxtAmount), "500");
    EXPECT_EQ(Wheel->Slots[3]->Icon->Sprite, "diamond_icon");
    // The skin sector offers an unowned skin other than the milestone's, the box sector an unowned box.
    const WheelConfig& skin = Wheel->Slots[0]->WheelConfig();
    // Above 0 rules out the default skin, and 13 is left out because the first milestone gives it.
    // An item has no amount, so its text is hidden.
    EXPECT_GT(skin.DataTemp, 0);
    EXPECT_NE(skin.DataTemp, 13);
    EXPECT_EQ(Wheel->Slots[0]->Icon->Sprite, "s_" + std::to_string(skin.DataTemp));
    EXPECT_EQ(Wheel->Slots[0]->Icon->Atlas, "Skin");
    EXPECT_FALSE(Wheel->Slots[0]->TxtAmount->gameObject()->ActiveSelf());
    EXPECT_EQ(Wheel->Slots[4]->Icon->Sprite, "box_" + std::to_string(Wheel->Slots[4]->WheelConfig().DataTemp));
    auto* icon = Wheel->Slots[0]->Icon->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(icon->SizeDelta, (engine::Vector2{72, 95}));
}

TEST_F(SpinTest, AFreeSpinStartsTheHalfHourCountdownWhichTicksEverySecond) {
    ASSERT_TRUE(WheelModels::GetData().IsCanSpin);  // fresh install
    Open();
    EXPECT_EQ(Label(), "免费");
    // The free spin is used up at the tap, not at the end of the turn: the flag drops and the
    // countdown starts while the wheel is still moving.
    Tap(Wheel->ButtonFree);
    EXPECT_TRUE(Wheel->IsSpin());
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    EXPECT_EQ(Label(), "00:30:00");
    Wait(1);
    EXPECT_EQ(Label(), "00:29:59");
    // 3.1 seconds have now passed in all, and the label reads 1800 - 3 = 1797 seconds, or
    // 00:29:57.
    Wait(2.1);  // the label follows the clock, once a second
    EXPECT_EQ(Label(), "00:29:57");
    FinishTurn();
    EXPECT_FALSE(Wheel->IsSpin());
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);

    // The free button does nothing until the countdown is over.
    Tap(Wheel->ButtonFree);
    EXPECT_FALSE(Wheel->IsSpin());
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);

    // A full countdown is added on top of the time already gone, and the 1.1 second wait covers
    // the once-a-second check that notices it. The stored start is removed at that point, so no
    // old countdown is left behind.
    SetNow(Now().AddSeconds(1800));
    Wait(1.1);
    EXPECT_EQ(Label(), "免费");
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::SpinFreeTimeKey));
    Tap(Wheel->ButtonFree);
    EXPECT_TRUE(Wheel->IsSpin());
}

TEST_F(SpinTest, TheCountdownHoldsAcrossARestart) {
    Open();
    Tap(Wheel->ButtonFree);
    FinishTurn();
    Restart();
    // The move is made between the restart and the new scene, as if the game had been closed
    // meanwhile. About 605.1 of 1800 seconds are gone, leaving 1194.9, shown rounded up as
    // 00:19:55.
    SetNow(Now().AddSeconds(600));
    OpenScene();
    Open();
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    EXPECT_EQ(Label(), "00:19:55");  // 600 s later, plus the turn's 5 s
    Wait(1);
    EXPECT_EQ(Label(), "00:19:54");

    Restart();
    // Another 1200 seconds on top of the earlier 605 pass the 1800 mark, so the spin is free as
    // soon as the popup opens.
    SetNow(Now().AddSeconds(1200));
    OpenScene();
    Open();
    EXPECT_EQ(Label(), "免费");
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
}

// The stored start is the truth; a clock turned back or a broken value never makes the wait
// longer than a full countdown, and a broken value is replaced.
struct ClockCase {
    const char* Name;
    // May be negative, which turns the clock back.
    double ClockMove;    // seconds, applied after the free spin
    // Null keeps the start the free spin wrote.
    const char* Stored;  // replaces the stored start when set
    const char* Label;
    const char* LabelASecondLater;
};

class SpinClockTest : public SpinTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SpinClockTest, TheWaitNeverExceedsItsFullLength) {
    const ClockCase c = GetParam();
    Open();
    Tap(Wheel->ButtonFree);
    FinishTurn();
    // The popup is closed while the stored start and the clock are changed, so the label read
    // afterwards comes from opening it again.
    Wheel->Hide();
    Wait(1);
    if (c.Stored) PlayerPrefs::SetString(Constants::SpinFreeTimeKey, c.Stored);
    SetNow(Now().AddSeconds(c.ClockMove));
    Open();
    EXPECT_EQ(Label(), c.Label);
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    // Whatever was stored before, opening must leave a value that parses. The check a second later
    // shows that the wait really counts down and isn't stuck at its full length.
    EXPECT_TRUE(TimerUtils::ParseTicks(PlayerPrefs::GetString(Constants::SpinFreeTimeKey)).has_value());
    Wait(1);
    EXPECT_EQ(Label(), c.LabelASecondLater);
}

// Forward: 5.1 seconds of turn, 1 of waiting and 600 of clock leave 1193.9, shown as 00:19:54.
// Backward: a start that lies in the future gives the full 30 minutes and no more. For the broken
// values about 6 real seconds have passed, yet the label shows the full time, so the count begins
// anew at opening; the last one has too many digits for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Clocks, SpinClockTest,
    ::testing::Values(ClockCase{"Forward10Minutes", 600, nullptr, "00:19:54", "00:19:53"},
                      ClockCase{"BackOneMinute", -60, nullptr, "00:30:00", "00:29:59"},
                      ClockCase{"BackADay", -86400, nullptr, "00:30:00", "00:29:59"},
                      ClockCase{"BrokenValue", 0, "12:30 yesterday", "00:30:00", "00:29:59"},
                      ClockCase{"NegativeTicks", 0, "-5", "00:30:00", "00:29:59"},
                      ClockCase{"OutOfRange", 0, "99999999999999999999999", "00:30:00", "00:29:59"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpinTest, ClosingDuringATurnDoesNothing) {
    Open();
    Tap(Wheel->ButtonFree);
    // One second into a turn of about five, so both taps below land while the wheel is moving.
    Wait(1);
    Tap(Wheel->ButtonClose);
    EXPECT_TRUE(Wheel->PopupBase->IsShow());
    Tap(Wheel->ButtonVideo);
    WatchVideo();
    EXPECT_EQ(GameModels::GetData().Diamond, 0);  // the video button did nothing either
    FinishTurn();
    Tap(Wheel->ButtonClose);
    EXPECT_FALSE(Wheel->PopupBase->IsShow());
}

TEST_F(SpinTest, TheSlotAt225EndsAt2295DegreesAndPaysIt) {
    Open();
    SetDiamonds(0);
    ASSERT_EQ(Wheel->Slots[3]->Angle(), 225.f);  // 5 diamonds
    // SpinTo picks the sector directly, which takes the random draw out of the test.
    Wheel->SpinTo(3);
    // Follow the turn frame by frame: seven turns less 225 degrees, the long way round.
    double travelled = 0;
    float previous = WheelAngle();
    // Six seconds of frames, more than the turn takes, so the sum covers all of it.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Wait(1.0 / 60.0);
        // Turns the change in angle into a step between -180 and 180, so passing 360 doesn't count
        // as a jump back: from 350 to 5 gives -345 + 540 = 195, less 180, a step of 15. This holds
        // as long as the wheel moves less than half a turn per frame.
        travelled += std::fmod(WheelAngle() - previous + 540.0, 360.0) - 180.0;
        previous = WheelAngle();
    }
    EXPECT_FALSE(Wheel->IsSpin());
    EXPECT_NEAR(travelled, 2295.0, 0.1);
    // 7 * 360 - 225 = 2295, and 2295 less six full turns is 135. Wheel and slot angle then add up
    // to 360, which puts the slot at the pointer.
    EXPECT_NEAR(std::fmod(WheelAngle() + 360.f, 360.f), 135.f, 0.05);
    EXPECT_EQ(GameModels::GetData().Diamond, 5);
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(RewardSprites(), std::vector<std::string>{"diamond_icon"});
}

TEST_F(SpinTest, EverySpinPaysWhatTheModelSaysOfTheSectorAtThePointer) {
    Open();
    SetGold(0);
    SetDiamonds(0);
    int gold = 0;
    int diamonds = 0;
    std::set<Item> seen;
    for (int spin = 1; spin <= 8; ++spin) {
        Tap(Wheel->ButtonVideo);
        WatchVideo();
        // The video pays its own bonus besides the prize, so it goes into the expected total
        // before the sector is known.
        diamonds += Constants::DiamondBonusVideoAds;
        // The sector as the model holds it while the wheel turns: the draw picked one of these.
        std::vector<WheelConfig> before = WheelModels::DataList();
        FinishTurn();
        ASSERT_FALSE(Wheel->IsSpin());

        // The slot whose angle the wheel's turn cancels stands at the pointer.
        const WheelSlot* atPointer = nullptr;
        for (const auto& slot : Wheel->Slots) {
            double off = std::fmod(WheelAngle() + slot->Angle() + 720.0, 360.0);
            // The sum may come out a hair above 0 or just below 360, so both ends are accepted,
            // within 0.05 degrees.
            if (off < 0.05 || off > 359.95) atPointer = slot.Get();
        }
        ASSERT_NE(atPointer, nullptr) << "wheel at " << WheelAngle();
        // The slot's Id doubles as the index into the copied list. Only the Id is taken from the
        // slot, as the rest of its config may have changed with the payout.
        const WheelConfig& sector = before[static_cast<size_t>(atPointer->WheelConfig().Id)];
        seen.insert(sector.Type);
        EXPECT_EQ(WheelModels::GetData().NumberWheel, spin);
        switch (sector.Type) {
            case Item::Gold:
                gold += sector.Amount;
                EXPECT_EQ(RewardSprites(), std::vector<std::string>{"gold_icon"});
                break;
            case Item::Diamond:
                diamonds += sector.Amount;
                EXPECT_EQ(RewardSprites(), std::vector<std::string>{"diamond_icon"});
                break;
            case Item::Skin:
                EXPECT_TRUE(SkinModels::IsBuy(sector.DataTemp));
                EXPECT_EQ(RewardSprites(), std::vector<std::string>{"s_" + std::to_string(sector.DataTemp)});
                break;
            case Item::Box:
                EXPECT_TRUE(BoxModels::IsBuy(sector.DataTemp));
                EXPECT_EQ(RewardSprites(), std::vector<std::string>{"box_" + std::to_string(sector.DataTemp)});
                break;
        }
        EXPECT_EQ(GameModels::GetData().Gold, gold) << "spin " << spin;
        EXPECT_EQ(GameModels::GetData().Diamond, diamonds) << "spin " << spin;
        // The reward popup is put away before the next round, so the sprites read then belong to
        // the new prize.
        PopupReward::Instance()->Hide();
        Wait(1);
    }
    // Only gold is demanded of the eight draws; the other kinds are checked when they come up.
    EXPECT_TRUE(seen.contains(Item::Gold));
}

TEST_F(SpinTest, AVideoSpinPaysADiamondAndLeavesTheFreeSpinAlone) {
    Open();
    SetDiamonds(0);
    Tap(Wheel->ButtonVideo);
    WatchVideo();
    EXPECT_TRUE(Wheel->IsSpin());
    EXPECT_EQ(GameModels::GetData().Diamond, 1);
    // Neither the flag nor the stored start may change: a video spin has no part in the half-hour
    // countdown.
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::SpinFreeTimeKey));
    FinishTurn();
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);
}

TEST_F(SpinTest, AVideoClosedEarlySpinsNothingAndTheWheelStillTakesAVideo) {
    Open();
    SetDiamonds(0);
    LetAdsCloseEarly();
    Tap(Wheel->ButtonVideo);
    ASSERT_TRUE(CloseAdEarly());
    Step(5);
    EXPECT_FALSE(Wheel->IsSpin());
    EXPECT_EQ(GameModels::GetData().Diamond, 0);
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 0);
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin) << "the free spin is still there";

    LetAdsCloseEarly(0);  // the next one is watched through
    Tap(Wheel->ButtonVideo);
    WatchVideo();
    EXPECT_TRUE(Wheel->IsSpin());
    EXPECT_EQ(GameModels::GetData().Diamond, 1);
}

TEST_F(SpinTest, AnItemPrizeIsOwnedAndTheWheelOffersAnotherOrADiamond) {
    // Done before the popup opens so that the sector finds these skins owned. Of 1 to 15 only 2
    // and 13 remain, and 13 is kept for the milestone, which leaves 2.
    for (int id = 1; id <= 15; ++id)
        if (id != 13 && id != 2) SkinModels::Buy(id);
    Open();
    ASSERT_EQ(Wheel->Slots[0]->WheelConfig().DataTemp, 2);  // the last skin left to offer
    Wheel->SpinTo(0);
    FinishTurn();
    EXPECT_TRUE(SkinModels::IsBuy(2));
    EXPECT_EQ(SkinModels::GetData().EquipId, 2);
    EXPECT_EQ(RewardSprites(), std::vector<std::string>{"s_2"});
    // Nothing is left to offer: the sector turns into 1 diamond.
    EXPECT_EQ(Wheel->Slots[0]->WheelConfig().Type, Item::Diamond);
    EXPECT_EQ(Wheel->Slots[0]->Icon->Sprite, "diamond_icon");
    EXPECT_EQ(TextOf(Wheel->Slots[0]->TxtAmount), "1");
    SetDiamonds(0);
    Wheel->SpinTo(0);
    FinishTurn();
    EXPECT_EQ(GameModels::GetData().Diamond, 1);
}

TEST_F(SpinTest, TheSkinMilestonePulsesAfterThreeSpinsAndGivesSkin13) {
    // Two spins are written straight into the model, one short of the milestone's three. The bar
    // grows by a tenth per spin, so it reads 0.2 now and 0.3 after the next turn.
    WheelModels::GetData().NumberWheel = 2;
    Open();
    SpinPrizeSlot* skin = Milestone(0);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->IsPulsing());
    EXPECT_EQ(skin->Icon->Sprite, "s_13");
    EXPECT_EQ(TextOf(skin->TxtNumberSpin), "3");
    EXPECT_NEAR(Prizes->Bar->LocalScale().x, 0.2f, 1e-5);
    Tap(skin);  // not yet
    EXPECT_FALSE(SkinModels::IsBuy(13));

    Wheel->SpinTo(1);
    FinishTurn();
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 3);
    EXPECT_TRUE(skin->IsPulsing());
    EXPECT_FALSE(Milestone(1)->IsPulsing());
    EXPECT_NEAR(Prizes->Bar->LocalScale().x, 0.3f, 1e-5);
    PopupReward::Instance()->Hide();
    Wait(1);

    Tap(skin);
    EXPECT_TRUE(SkinModels::IsBuy(13));
    EXPECT_EQ(SkinModels::GetData().EquipId, 13);
    EXPECT_TRUE(WheelModels::IsClaimWheelReward(0));
    EXPECT_EQ(RewardSprites(), std::vector<std::string>{"s_13"});
    EXPECT_FALSE(skin->IsPulsing());
    EXPECT_EQ(skin->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(skin->TxtNumberSpin->gameObject()->ActiveSelf());
    EXPECT_TRUE(skin->TickIcon->ActiveSelf());
    // Another skin is put on first, so a second payout would show as EquipId going back to 13.
    SkinModels::Equip(0);
    Tap(skin);  // once only
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
}

TEST_F(SpinTest, AMilestoneSkinOwnedElsewhereShowsClaimedAndPaysNothing) {
    SkinModels::Buy(13);
    // Buying has equipped skin 13, so it is taken off again; otherwise a wrong payout on the tap
    // couldn't be seen in EquipId. Five spins are past the threshold of three, which leaves
    // ownership as the only reason for not pulsing.
    SkinModels::Equip(0);
    WheelModels::GetData().NumberWheel = 5;
    Open();
    SpinPrizeSlot* skin = Milestone(0);
    EXPECT_TRUE(WheelModels::IsClaimWheelReward(0));
    EXPECT_TRUE(skin->TickIcon->ActiveSelf());
    EXPECT_FALSE(skin->IsPulsing());
    Tap(skin);
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
    EXPECT_FALSE(RewardShown());
}

TEST_F(SpinTest, CurrencyMilestonesPayThroughTheCountersAndTheBarStopsFull) {
    // At a tenth per spin, 12 spins would give 1.2, so the bar has to be held at 1.
    WheelModels::GetData().NumberWheel = 12;
    SetGold(0);
    SetDiamonds(0);
    Open();
    EXPECT_NEAR(Prizes->Bar->LocalScale().x, 1.f, 1e-5);
    Tap(Milestone(1));
    Tap(Milestone(2));
    EXPECT_EQ(GameModels::GetData().Gold, 5000);
    EXPECT_EQ(GameModels::GetData().Diamond, 20);
    EXPECT_TRUE(Milestone(1)->TickIcon->ActiveSelf());
    EXPECT_TRUE(Milestone(2)->TickIcon->ActiveSelf());
    EXPECT_EQ(TextOf(Milestone(1)->TxtValue), "5000");
}

TEST_F(SpinTest, ANewDayBringsAFreeSpinWhenTheSceneStarts) {
    Open();
    Tap(Wheel->ButtonFree);
    FinishTurn();
    Restart();
    SetNow(Now().AddSeconds(60));
    OpenScene();
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);  // same day
    Restart();
    // Moves the clock to five seconds past midnight: what brings the spin back is the change of
    // date at scene start, not the length of the wait.
    SetNow(engine::DateTime{2024, 6, 4, 0, 0, 5, 0});
    OpenScene();
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    // Yesterday's countdown has long run out: taking the day's spin finds it over, so the button
    // stays free instead of showing a fresh half hour.
    Open();
    Tap(Wheel->ButtonFree);
    EXPECT_TRUE(Wheel->IsSpin());
    EXPECT_EQ(Label(), "免费");
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
}

TEST_F(SpinTest, HomeButtonsOpenTheirPopupsAndGoWithTheTapToPlayButton) {
    ASSERT_NE(Spawn("UI/UI_ButtonTapToPlay"), nullptr);
    engine::GameObject* buttons = Spawn("UI/UI_HomeButtonsA");
    ASSERT_NE(buttons, nullptr);
    Spawn("UI/PopupSkin");
    // Gives the spawned widgets and popups some frames to start before they are tapped.
    Step(20);
    Tap(buttons->GetComponentInChildren<UI_ButtonLuckySpin>());
    EXPECT_TRUE(Wheel->PopupBase->IsShow());
    Wheel->Hide();
    auto* shopButton = buttons->transform()->Find("ButtonSkinShop");
    ASSERT_NE(shopButton, nullptr);
    Tap(shopButton->gameObject()->GetComponent<engine::Button>());
    EXPECT_TRUE(PopupSkin::Instance()->PopupBase->IsShow());
    Tap(engine::Ref<engine::GameObject>(UI_ButtonTapToPlay::Instance()->gameObject()));
    EXPECT_FALSE(buttons->ActiveSelf());
}

}  // namespace

namespace {

// The game scene holds the home buttons and both popups, closed, with a free spin on a fresh install.
TEST_F(HomeFixture, TheGameSceneHoldsTheShopAndTheWheel) {
    // The scene is registered before it is loaded, and the frames after the load let its objects
    // start before the popups are looked up.
    UseGameScene("GameScene");
    engine::SceneManager::LoadScene("GameScene");
    Step(3);
    ASSERT_TRUE(PopupSpin::HasInstance());
    ASSERT_TRUE(PopupSkin::HasInstance());
    EXPECT_FALSE(PopupSpin::Instance()->PopupBase->IsShow());
    EXPECT_FALSE(PopupSkin::Instance()->PopupBase->IsShow());
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    auto* spinButton = engine::FindObjectOfType<UI_ButtonLuckySpin>();
    ASSERT_NE(spinButton, nullptr);
    Tap(spinButton);
    Step();
    EXPECT_TRUE(PopupSpin::Instance()->PopupBase->IsShow());
    EXPECT_EQ(TextOf(PopupSpin::Instance()->TxtFreeSpin), "免费");
}

}  // namespace
