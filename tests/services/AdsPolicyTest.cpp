/*
 * Checks when interstitial breaks may appear and how the backfill interstitial is kept loaded. The
 * first fixture puts AdsShow and a 30 s AdsCapping on one object beside a started ads manager;
 * Break asks the policy for a break and watches whatever came up, and Shown counts the displays.
 * The second starts an InterBackfill, which loads through a separate ad SDK with its own ad unit
 * and request count.
 */
#include "engine/sdk/AdNetworkSdk.h"
#include "services/AdsShow.h"
#include "services/InterBackfill.h"
#include "services/ServicesFixture.h"

namespace {

class AdsShowTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        _ads = StartAds();
        _ads->AdsInterShowCallback.AddListener([this](bool on) { Shown += on; });
        auto* go = engine::GameObject::Create("AdsShow");
        // Kept inactive until the type and the interval are set, so both components wake with
        // their final values.
        go->SetActive(false);
        Policy = go->AddComponent<AdsShow>();
        Policy->Type = AdsShowType::Interspersed;
        Capping = go->AddComponent<AdsCapping>();
        Capping->Time = 30;
        go->SetActive(true);
        Step();
    }
    // The frames and the close run even when the break was refused, so callers need not know
    // whether an ad came up.
    void Break(AdsShowType type, bool isWatchAds = false) {
        Policy->ShowInterInterspersed(type, isWatchAds);
        WatchToTheEnd();
    }
    AdsShow* Policy = nullptr;
    AdsCapping* Capping = nullptr;
    int Shown = 0;

private:
    AdsManager* _ads = nullptr;
};

TEST_F(AdsShowTest, InterspersedBreaksAlternateThenBlockUntilReset) {
    EXPECT_EQ(Policy->ExpectedInterspersed(), AdsShowType::Event);
    Break(AdsShowType::Direct);
    EXPECT_EQ(Shown, 0) << "Direct while Event is expected does nothing";
    Break(AdsShowType::Event);
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(Policy->ExpectedInterspersed(), AdsShowType::Direct);
    EXPECT_FALSE(Policy->IsShowInterspersed());
    // The refused Direct break does not use up its turn: after 31 s the same request is accepted.
    Break(AdsShowType::Direct);
    EXPECT_EQ(Shown, 1) << "within the capping interval";
    StepSeconds(31);
    Break(AdsShowType::Direct);
    EXPECT_EQ(Shown, 2);
    EXPECT_TRUE(Policy->IsShowInterspersed());
    // Waits past the 30 s interval again, so the refusals that follow come from the finished Event
    // and Direct pair and not from capping. Only ResetInterspersed opens the next round, which
    // starts with Event.
    StepSeconds(31);
    Break(AdsShowType::Event);
    Break(AdsShowType::Direct);
    EXPECT_EQ(Shown, 2) << "blocked";
    Policy->ResetInterspersed();
    Break(AdsShowType::Event);
    EXPECT_EQ(Shown, 3);
}

TEST_F(AdsShowTest, AnEventBreakAfterAVideoShowsNothingButStillAlternates) {
    Break(AdsShowType::Event, true);
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(Policy->ExpectedInterspersed(), AdsShowType::Direct);
}

TEST_F(AdsShowTest, DirectAndEventPoliciesFollowTheirType) {
    struct Case {
        AdsShowType Type;
        bool Direct;
        bool EventWatched;
        int Shown;
    };
    // A Direct request shows nothing under the Event type, and an Event request shows nothing when
    // a video was just watched.
    const Case cases[] = {
        {AdsShowType::Direct, true, false, 1},
        {AdsShowType::Event, true, false, 0},
        {AdsShowType::Event, false, false, 1},
        {AdsShowType::Event, false, true, 0},
    };
    for (const Case& c : cases) {
        // A row that showed an ad starts the interval, which would block the next row within the
        // same 30 s.
        Capping->ResetCapping();
        Shown = 0;
        Policy->Type = c.Type;
        if (c.Direct) Policy->ShowInterDirect();
        else Policy->ShowInterEvent(c.EventWatched);
        WatchToTheEnd();
        EXPECT_EQ(Shown, c.Shown) << static_cast<int>(c.Type) << c.Direct << c.EventWatched;
    }
}

class InterBackfillTest : public ServicesFixture {
protected:
    InterBackfill* Start() {
        // The ad unit has to be applied before the component is created, because it loads by
        // itself during the two frames that follow.
        Settings.BackfillInterAdUnit = "bf";
        Apply();
        auto* b = engine::GameObject::Create("Backfill")->AddComponent<InterBackfill>();
        Step(2);
        return b;
    }
};

TEST_F(InterBackfillTest, KeepsOneInterstitialAndLoadsAgainAfterShowingIt) {
    InterBackfill* backfill = Start();
    ASSERT_TRUE(backfill->HasAd());
    EXPECT_TRUE(Logged("Interstitial ad loaded with response : "));
    backfill->ShowAd();
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    EXPECT_EQ(engine::sdk::AdScreen::Current()->AdUnit, "bf");
    WatchToTheEnd();
    Step();
    EXPECT_TRUE(Logged("Interstitial ad full screen content closed."));
    // One request at start and one after the close. The backfill loads again when its ad is gone,
    // not when ShowAd is called on an empty one.
    EXPECT_EQ(engine::sdk::AdNetworkSdk::LoadRequestCount(), 2);
    EXPECT_TRUE(backfill->HasAd());
}

TEST_F(InterBackfillTest, AFailedLoadIsNotRetriedAndShowSaysNotReady) {
    Settings.Fill = 0;
    InterBackfill* backfill = Start();
    // Ten seconds leave room for a delayed retry, yet the request count must stay at 1.
    StepSeconds(10);
    EXPECT_FALSE(backfill->HasAd());
    EXPECT_TRUE(Logged("Interstitial ad failed to load an ad with error : "));
    EXPECT_EQ(engine::sdk::AdNetworkSdk::LoadRequestCount(), 1);
    backfill->ShowAd();
    EXPECT_TRUE(Logged("Interstitial ad is not ready yet."));
}

}  // namespace
