#pragma once
#include <algorithm>
#include <string>

#include "engine/sdk/AdScreen.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// The full-screen card that stands for an advert on screen: its kind, the network, a countdown
// and a close button that is live only once the ad may be closed. It covers the whole window and
// takes every press while it shows.
class AdCardPainter {
public:
    struct Box {
        float X = 0, Y = 0, W = 0, H = 0;
        bool Contains(float x, float y) const { return x >= X && x <= X + W && y >= Y && y <= Y + H; }
    };

    // The close button, in pixels from the top-left corner of a window of this size.
    static Box CloseButton(int width, int height);
    // A press released at (x, y) closes the ad: on the button, and only while it is live.
    static bool IsCloseClick(const sdk::AdCard& card, float x, float y, int width, int height);
    // How much of the ad has played, 0 to 1: the bar fills towards the close.
    static double PlayedShare(const sdk::AdCard& card) {
        return card.Length > 0 ? std::clamp(1.0 - card.SecondsLeft / card.Length, 0.0, 1.0) : 1.0;
    }
    // "Rewarded video", "Interstitial", "App-open ad" (other kinds as given).
    static std::string KindTitle(const std::string& kind);
    // "Reward in 4 s" / "Closes in 2 s" while counting, then "Reward earned" / "You may close the ad".
    static std::string CountdownText(const sdk::AdCard& card);

    static void Draw(ImDrawList& list, ImFont* font, const sdk::AdCard& card, int width, int height, bool closeHovered);
};

}  // namespace engine
