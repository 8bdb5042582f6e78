/*
 * Plays the end of a match through its popups: time-up offer, rating prompt, then results. The
 * results pay gold and a possible diamond as they open, advance the level, and lead to a reload of
 * the game scene through the video or the decline button. A player who has not rated yet passes
 * through the prompt first, which is answered once. Tests compare balances with those noted in
 * SetUp, so only what the match end pays is measured.
 */
#include <string>

#include "PopupsFixture.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupRate.h"
#include "ui/popups/PopupTimeUp.h"
#include "ui/popups/PopupWin.h"
#include "ui/popups/WinArrow.h"

namespace {

using EndGameType = GameEnum::EndGameType;

// Row 3 is a collect level; the player has never been asked for a rating unless a test says so.
class EndOfMatchTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // Screens and level must be in place before the balances are noted, so that nothing done
        // in setup counts as a payout.
        SpawnScreens();
        PlayRow(Row);
        gold = Gold();
        diamond = Diamond();
    }
    static bool WinShown() { return PopupWin::Instance()->PopupBase->IsShow(); }
    static bool RateShown() { return PopupRate::Instance()->IsShow(); }

    static constexpr int Row = 3;
    int gold = 0;
    int diamond = 0;
};

TEST_F(EndOfMatchTest, WinWithTheArrowOnThreeAndTheVideoPaidGivesFourTimesTheGold) {
    AdsReady();
    // Marks the rating as already given, so the prompt stays out of the way of the results.
    GameSave::Rate();
    ASSERT_TRUE(Mission::ShowWinPopup) << "the popups fill the match's hook";
    Mission::ShowWinPopup(EndGameType::Win);
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(Gold(), gold + 400) << "paid before any button";
    EXPECT_EQ(Diamond(), diamond + 1);
    EXPECT_EQ(LevelModels::GetData().PlayId, Row + 1);
    EXPECT_TRUE(Visible("PopupWin", "WinPanel"));
    EXPECT_EQ(TextOf("PopupWin", "TxtGold"), "400");
    EXPECT_EQ(TextOf("PopupWin", "TxtDiamond"), "1");

    WinArrow* arrow = PopupWin::Instance()->WinArrow.Get();
    ASSERT_NE(arrow, nullptr);
    // The arrow moves with time, so the loop steps until it reads 3; the limit of 600 turns a
    // stuck arrow into a failure instead of an endless loop.
    for (int i = 0; i < 600 && arrow->Value() != 3; ++i) Step();
    ASSERT_EQ(arrow->Value(), 3) << "the arrow never reached a square of 3";
    arrow->Tween->SetEnabled(false);  // held over the square while the video plays
    // One more step lets the button text follow the held arrow: 400 gold times 3 is 1200.
    Step();
    EXPECT_EQ(TextOf("PopupWin", "TxtGoldButton"), "1200");

    Press("PopupWin", "ButtonReward");
    EXPECT_TRUE(engine::sdk::AdScreen::Current());
    WatchAd();
    Step();
    // The 400 paid on opening plus 1200 from the video gives 1600, four times the base prize.
    EXPECT_EQ(Gold(), gold + 1600);
    EXPECT_EQ(Diamond(), diamond + 2);
    EXPECT_EQ(ReloadsOfGameScene(), 1);
}

TEST_F(EndOfMatchTest, WinThenNoThanksShowsAnInterstitialAndReloads) {
    AdsReady();
    GameSave::Rate();
    Mission::ShowWinPopup(EndGameType::Win);
    Seconds(2.4);
    // The button is still hidden at 2.4 s and can be pressed at 2.6 s.
    EXPECT_FALSE(Visible("PopupWin", "ButtonNoThanks")) << "the decline comes late";
    Seconds(0.2);
    Press("PopupWin", "ButtonNoThanks");
    // The reload is queued while the interstitial is on screen; the scene changes on the next
    // step.
    EXPECT_EQ(engine::SceneManager::PendingScene(), "GameScene");
    auto card = engine::sdk::AdScreen::Current();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Kind, "interstitial");
    EXPECT_EQ(Gold(), gold + 400);
    EXPECT_EQ(Diamond(), diamond + 1);
    Step();
    EXPECT_EQ(ReloadsOfGameScene(), 1);
}

TEST_F(EndOfMatchTest, AWinBeforeAnyRatingPassesThroughThePrompt) {
    ASSERT_TRUE(Mission::ShowRatePopup);
    Mission::ShowRatePopup(EndGameType::Win);
    EXPECT_TRUE(RateShown());
    EXPECT_FALSE(WinShown());
    Press("PopupRate", "Star4");
    EXPECT_FALSE(WinShown()) << "the prompt closes after a short delay";
    // Longer than the prompt's closing delay, after which it opens the results itself.
    Seconds(0.35);
    EXPECT_FALSE(RateShown());
    EXPECT_TRUE(WinShown());
    EXPECT_TRUE(Visible("PopupWin", "WinPanel"));
    EXPECT_EQ(Gold(), gold + 400);
    EXPECT_EQ(Diamond(), diamond + 1);
}

// One way to answer the prompt. Stars close it after a delay, the exit button at once; ReviewCards
// is how many store review cards should have been launched.
struct RateAnswer {
    const char* Button;
    bool IsStar;
    int ReviewCards;
};

class TimeUpDeclinedTest : public EndOfMatchTest, public ::testing::WithParamInterface<RateAnswer> {};

TEST_P(TimeUpDeclinedTest, LeadsThroughThePromptToTheLossResults) {
    const RateAnswer& answer = GetParam();
    PendingPopups::TimeUp();
    ASSERT_TRUE(PopupTimeUp::Instance()->IsShow());
    // Long enough for the late decline button to appear.
    Seconds(2.6);
    Press("PopupTimeUp", "ButtonNoThanks");
    EXPECT_FALSE(PopupTimeUp::Instance()->IsShow()) << "closed at once";
    EXPECT_TRUE(RateShown());
    EXPECT_FALSE(WinShown());

    Press("PopupRate", answer.Button);
    if (answer.IsStar) Seconds(0.35);
    EXPECT_TRUE(GameSave::IsRate());
    ASSERT_TRUE(WinShown());
    EXPECT_EQ(TextOf("PopupWin", "TxtGold"), "100");
    EXPECT_FALSE(Visible("PopupWin", "WinPanel")) << "no diamond prize for a loss";
    // Without the diamond panel beside it, the gold panel is expected at its own position for a
    // loss.
    engine::Vector2 at = PopupWin::Instance()->GoldPanel->AnchoredPosition;
    EXPECT_FLOAT_EQ(at.x, -60.f);
    EXPECT_FLOAT_EQ(at.y, 116.65f);
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_EQ(Diamond(), diamond);
    EXPECT_EQ(LevelModels::GetData().PlayId, Row + 1) << "a loss advances like a win";

    // Gives a review card time to launch, so that a count of 0 means none is coming.
    Seconds(0.5);
    EXPECT_EQ(engine::sdk::StoreReview::LaunchCount(), answer.ReviewCards);
}

// Of the answers listed, five stars alone leads to a store review; each of them marks the player
// as having rated.
INSTANTIATE_TEST_SUITE_P(Answers, TimeUpDeclinedTest,
                         ::testing::Values(RateAnswer{"Star1", true, 0}, RateAnswer{"Star4", true, 0},
                                           RateAnswer{"Star5", true, 1}, RateAnswer{"ButtonExit", false, 0}),
                         [](const auto& info) { return std::string(info.param.Button); });

TEST_F(EndOfMatchTest, ThePromptIsAnsweredOnceAndNeverShownAgain) {
    PopupRate* rate = PopupRate::Instance();
    rate->Show(EndGameType::Lose);
    Press("PopupRate", "Star3");
    Press("PopupRate", "Star5");  // a second tap in the closing delay
    rate->OnClickExit();          // and the close button
    Seconds(0.5);
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(Gold(), gold + 100) << "the results are paid once";
    EXPECT_EQ(engine::sdk::StoreReview::LaunchCount(), 0) << "only the first answer counts";
    // The stored value records that an answer was given, not the stars: 3 was tapped first and 1
    // is saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rating"), 1);

    // Once rated, the prompt does not open again, and the match has already paid, so neither call
    // below adds gold.
    rate->Show(EndGameType::Win);
    EXPECT_FALSE(rate->IsShow());
    PopupWin::Instance()->Show(EndGameType::Win);
    EXPECT_EQ(Gold(), gold + 100) << "one result per match";
}

TEST_F(EndOfMatchTest, ABadStarCountIsRefusedAndThePromptStays) {
    PopupRate* rate = PopupRate::Instance();
    rate->Show(EndGameType::Win);
    // Just below, just above and negative: valid counts run from 1 to 5.
    for (int star : {0, 6, -1}) rate->OnClickStar(star);
    Seconds(0.5);
    EXPECT_TRUE(rate->IsShow());
    EXPECT_FALSE(GameSave::IsRate());
    EXPECT_FALSE(WinShown());
}

TEST_F(EndOfMatchTest, ThePromptMissingFromTheSceneStillLeadsToTheResults) {
    // Destroyed at once, not at the end of the frame, so the hook runs with no prompt in the
    // scene.
    engine::DestroyImmediate(Root("PopupRate"));
    Mission::ShowRatePopup(EndGameType::Win);
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(Gold(), gold + 400);
}

}  // namespace
