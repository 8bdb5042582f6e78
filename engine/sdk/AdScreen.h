#pragma once
#include <optional>
#include <string>

namespace engine::sdk {

// What a full-screen ad stand-in has on screen right now, so the window can draw it as a card.
struct AdCard {
    std::string Kind;     // "rewarded", "interstitial", "app-open"
    std::string Network;  // which stand-in shows it
    std::string AdUnit;
    double SecondsLeft = 0;  // until the ad may be closed with its reward
    bool CanClose = false;   // the close button is live (early close pays nothing)
};

class AdScreen {
public:
    static std::optional<AdCard> Current();
    // The card's close button.
    static void Close();
};

}  // namespace engine::sdk
