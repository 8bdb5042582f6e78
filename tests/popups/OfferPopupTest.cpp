/*
 * Covers the popups that offer something for watching a video: revive, extra time, bigger winnings
 * and a claimed item. Named tests follow the revive and time-up offers through a running match,
 * including a decline while the video plays. A parameterized suite then puts each offer through
 * the same hazards: a reward for another id, a destroyed popup, no ad to show, and a video closed
 * early. The rule throughout is that a reward counts only for the offer that asked for it, while
 * that offer still stands.
 */
#include <functional>
#include <string>

#include "PopupsFixture.h"
#include "support/EarlyClose.h"
#include "services/AdsRewardID.h"
#include "ui/hud/UI_Hud.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupReward.h"
#include "ui/popups/PopupTimeUp.h"
#include "ui/popups/PopupWin.h"

namespace {

class OfferPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        SpawnScreens();
        // With the rating already given, a declined offer goes straight to the results without the
        // prompt.
        GameSave::Rate();
    }
    static bool ControlsShown() { return Root("UI_Hud")->transform()->Find("Controls")->gameObject()->ActiveSelf(); }
};

TEST_F(OfferPopupTest, DeathThenReviveThenASecondDeathWithNoThanksAlreadyThere) {
    PlayRow(7);
    AdsReady();
    engine::GameObject::Create("Callbacks")->AddComponent<P_Callback>();
    P_Controller* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    UI_Hud::Instance()->ShowUi(true);
    const int diamond = Diamond();

    player->Death();
    // 1.9 s and then 2.1 s bracket the two-second delay between death and offer.
    Seconds(1.9);
    EXPECT_FALSE(PopupLose::Instance()->IsShow());
    Seconds(0.2);
    ASSERT_TRUE(PopupLose::Instance()->IsShow()) << "two seconds after the death";
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(Visible("PopupLose", "ButtonNoThanks"));

    Press("PopupLose", "ButtonWatch");
    WatchAd();
    EXPECT_FALSE(player->IsDeath());
    EXPECT_EQ(Diamond(), diamond + 1);
    EXPECT_FALSE(PopupLose::Instance()->IsShow());
    EXPECT_TRUE(ControlsShown()) << "the HUD is back";

    // Waits out the player's TimeReborn with a small margin before the second death.
    Seconds(player->TimeReborn + 0.1);
    player->Death();
    Seconds(2.1);
    ASSERT_TRUE(PopupLose::Instance()->IsShow());
    EXPECT_TRUE(Visible("PopupLose", "ButtonNoThanks")) << "nothing hid it since the first offer";
    Press("PopupLose", "ButtonNoThanks");
    EXPECT_FALSE(PopupLose::Instance()->IsShow());
    EXPECT_TRUE(PopupWin::Instance()->IsShown());
    // A declined revive counts as a loss, so the results open without the diamond panel.
    EXPECT_FALSE(Visible("PopupWin", "WinPanel"));
}

TEST_F(OfferPopupTest, TimeUpVideoAddsThirtySecondsAndTheClockGoesOn) {
    Mission* mission = PlayRow(3);
    AdsReady();
    mission->StartGame();
    // A reference to the live state, so later reads see the clock move without fetching it again.
    const MatchState& state = mission->State();
    const int diamond = Diamond();
    // Half a second past the end, so the clock has certainly reached zero.
    Seconds(state.SecondsLeft() + 0.5);
    ASSERT_TRUE(PopupTimeUp::Instance()->IsShow()) << "the clock's end opens the offer";
    EXPECT_EQ(state.SecondsLeft(), 0);

    Press("PopupTimeUp", "ButtonWatch");
    WatchAd();
    EXPECT_FALSE(PopupTimeUp::Instance()->IsShow());
    // The clock stood at 0, so the thirty added seconds are all that is left.
    EXPECT_EQ(state.SecondsLeft(), 30);
    EXPECT_EQ(Diamond(), diamond + 1);
    EXPECT_TRUE(ControlsShown());
    Seconds(1.1);
    EXPECT_EQ(state.SecondsLeft(), 29);
}

// Each video offer of the popups: how it opens and which button asks for its video.
struct Offer {
    // Serves three uses: the popup's root object name, the object Press searches in, and the test
    // name's suffix.
    const char* Name;
    int RewardId;
    const char* WatchButton;
    // A function rather than a popup pointer, because this table is built before any test has
    // spawned its screens.
    std::function<void()> Open;
};

const Offer Offers[] = {
    {"PopupLose", AdsRewardID::Revive, "ButtonWatch", [] { PopupLose::Instance()->Show(); }},
    {"PopupTimeUp", AdsRewardID::TimeUp, "ButtonWatch", [] { PopupTimeUp::Instance()->Show(); }},
    {"PopupWin", AdsRewardID::WinReward, "ButtonReward", [] { PopupWin::Instance()->Show(GameEnum::EndGameType::Win); }},
    {"PopupClaimCost", AdsRewardID::ClaimCost, "ButtonWatch",
     [] { PopupClaimCost::Instance()->Show(GameEnum::ItemType::Gold); }},
};

class OfferGuardTest : public OfferPopupTest, public ::testing::WithParamInterface<Offer> {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        // The offers need a level in play; the win results, for instance, pay and advance it.
        PlayRow(3);
    }
    // Balances once the offer is open (the results pay on opening).
    void OpenOffer() {
        GetParam().Open();
        // One step lets the opening settle, so payments made by the opening itself are part of the
        // starting balance.
        Step();
        gold = Gold();
        diamond = Diamond();
    }
    void ExpectNothingPaid() const {
        EXPECT_EQ(Gold(), gold);
        EXPECT_EQ(Diamond(), diamond);
        // A paid offer may show up as a scene reload rather than a balance change, so reloads are
        // checked too.
        EXPECT_EQ(ReloadsOfGameScene(), 0);
    }
    int gold = 0;
    int diamond = 0;
};

TEST_P(OfferGuardTest, ARewardForAnotherIdPaysNothing) {
    AdsManager* ads = AdsReady();
    OpenOffer();
    Press(GetParam().Name, GetParam().WatchButton);
    // Pressing the button is what hands the offer's callback to the ads manager; without it the
    // call below would throw.
    ASSERT_TRUE(ads->RewardCallback);
    // Picks an id that differs from the offer's own: TimeUp for the revive offer, Revive for the
    // other three.
    const int otherId = GetParam().RewardId == AdsRewardID::Revive ? AdsRewardID::TimeUp : AdsRewardID::Revive;
    ads->RewardCallback(otherId);
    Step();
    ExpectNothingPaid();
}

TEST_P(OfferGuardTest, ARewardAfterThePopupIsGoneTouchesNothing) {
    AdsReady();
    OpenOffer();
    Press(GetParam().Name, GetParam().WatchButton);
    // The popup goes while its video is on screen, so the reward arrives for an object that no
    // longer exists.
    engine::DestroyImmediate(Root(GetParam().Name));
    WatchAd();
    Step();
    ExpectNothingPaid();
}

TEST_P(OfferGuardTest, WithoutAnyAdTheOfferStaysOpen) {
    engine::sdk::SdkSettings settings = engine::sdk::SdkSettings::Current();
    // No ad request is filled, so no video ever becomes available. The manager must be created
    // after the settings are applied, or it would start with the old ones.
    settings.Fill = 0;
    engine::sdk::Sdk::ResetForTests(settings);
    AdsManager* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Seconds(0.5);
    ASSERT_FALSE(ads->IsVideoAvailable());
    OpenOffer();
    Press(GetParam().Name, GetParam().WatchButton);
    Seconds(1);
    EXPECT_FALSE(engine::sdk::AdScreen::Current());
    // The flag includes inactive objects in the search, so a closed popup fails on IsShow instead
    // of being missed.
    EXPECT_TRUE(Root(GetParam().Name)->GetComponentInChildren<PopupBase>(true)->IsShow());
    ExpectNothingPaid();
}

TEST_P(OfferGuardTest, AVideoClosedEarlyPaysNothingAndTheOfferStaysOpen) {
    AdsManager* ads = AdsReady();
    LetAdsCloseEarly();
    OpenOffer();
    // Held in a Ref because the paid offer may reload the scene and destroy the popup before the
    // last check.
    engine::Ref<PopupBase> popup(Root(GetParam().Name)->GetComponentInChildren<PopupBase>(true));
    Press(GetParam().Name, GetParam().WatchButton);
    ASSERT_TRUE(CloseAdEarly());
    Seconds(1);
    ExpectNothingPaid();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShow());
    // The pending id survives the early close, so the request still belongs to this offer.
    EXPECT_EQ(ads->CurrentRewardId(), GetParam().RewardId);

    // Still playable: the offer takes a second tap, and a video watched to its end pays.
    ASSERT_TRUE(ads->IsVideoAvailable()) << "the next video has loaded";
    LetAdsCloseEarly(0.3);
    Press(GetParam().Name, GetParam().WatchButton);
    WatchAd();
    Seconds(1);
    // Offers end in different ways: destroyed, hidden, or by reloading the scene. The null test
    // comes first so that a dead popup is never dereferenced.
    EXPECT_TRUE(!popup || !popup->IsShow() || ReloadsOfGameScene() > 0) << "the offer paid and went";
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferGuardTest, ::testing::ValuesIn(Offers),
                         [](const auto& info) { return std::string(info.param.Name); });

// A continue offer declined while its video was still playing: the reward that arrives later
// must not revive or restart anything behind the results.
TEST_F(OfferPopupTest, ARewardAfterTheOfferWasDeclinedIsIgnored) {
    PlayRow(3);
    AdsReady();
    engine::GameObject::Create("Callbacks")->AddComponent<P_Callback>();
    P_Controller* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    player->Death();
    // 2.1 s for the offer to open after the death, then 2.6 s for its decline button to appear.
    Seconds(2.1 + 2.6);
    ASSERT_TRUE(PopupLose::Instance()->IsShow());
    const int diamond = Diamond();
    Press("PopupLose", "ButtonWatch");
    // Order matters: the video has been requested and is still playing when the offer is declined,
    // so the reward comes last.
    Press("PopupLose", "ButtonNoThanks");
    WatchAd();
    EXPECT_TRUE(player->IsDeath());
    EXPECT_EQ(Diamond(), diamond);
    EXPECT_TRUE(PopupWin::Instance()->IsShown());
}

}  // namespace
