#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

// What a full-screen ad stand-in has on screen right now, so the window can draw it as a card.
struct AdCard {
    std::string Kind;     // "rewarded", "interstitial", "app-open"
    std::string Network;  // which stand-in shows it
    std::string AdUnit;
    double SecondsLeft = 0;  // until the ad may be closed with its reward
    double Length = 0;       // the whole play, for the progress bar (taken from SecondsLeft when 0)
    bool CanClose = false;   // the close button is live (early close pays nothing)
};

// The one full-screen ad slot shared by the stand-ins. The ad plays for its length; then it
// counts as watched, and headless runs close it themselves (a viewer who watches it through).
class AdScreen {
public:
    static std::optional<AdCard> Current();
    // The card's close button: does nothing while the button is not live.
    static void Close();

    // Stand-in side.
    struct Presentation {
        AdCard Card;
        bool EarlyClose = false;
        std::function<void()> OnWatched;             // the ad played to its end
        std::function<void(bool watched)> OnClosed;  // the card went away
    };
    static bool IsBusy();
    static void Present(Presentation presentation);
    static void Tick(double unscaledDelta);
    static void Reset();
};

}  // namespace engine::sdk
