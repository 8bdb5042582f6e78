#include <gtest/gtest.h>

#include "engine/render/AdCardPainter.h"
#include "engine/sdk/AdScreen.h"

using namespace engine;

// The card's bar shows how much of the ad has played: empty at the start, full when it may close.
TEST(AdCardBar, FillsAsTheAdPlays) {
    sdk::AdScreen::Reset();
    sdk::AdScreen::Presentation p;
    p.Card.Kind = "rewarded";
    p.Card.SecondsLeft = 5;
    sdk::AdScreen::Present(p);
    const struct {
        double Tick, Played;
    } steps[] = {{0, 0.0}, {1.25, 0.25}, {1.25, 0.5}, {2.5, 1.0}};
    for (const auto& s : steps) {
        sdk::AdScreen::Tick(s.Tick);
        ASSERT_TRUE(sdk::AdScreen::Current());
        EXPECT_NEAR(AdCardPainter::PlayedShare(*sdk::AdScreen::Current()), s.Played, 1e-6) << "after " << s.Tick;
    }
    sdk::AdScreen::Reset();
}
