/*
 * Paints a full-screen advert card into an ImGui draw list and answers whether a click closes it.
 * Sizes are given for a window 720 pixels high and scaled by the real height, while the width only
 * moves things sideways. Draw paints from back to front: background, panel, texts, progress bar,
 * close button. Drawing and hit test both take the button's rectangle from CloseButton, so a
 * change of layout there moves both together. Nothing is kept between calls; all that varies comes
 * from the card and the arguments.
 */
#include "engine/render/AdCardPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float ReferenceHeight = 720.f;

ImU32 Rgba(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

void CenteredText(ImDrawList& list, ImFont* font, float size, float cx, float y, ImU32 colour,
                  const std::string& text) {
    // The huge maximum width and the zero wrap width keep the text on one line, so half its extent
    // centres it on cx; y is the top of the text.
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.f, text.c_str());
    list.AddText(font, size, ImVec2(cx - extent.x * 0.5f, y), colour, text.c_str());
}

}  // namespace

// At 1920 x 1080 the scale is 1.5, so the button is 96 pixels square with a margin of 36, its left
// edge at 1788. The height counts as at least 1, which keeps the size above zero.
AdCardPainter::Box AdCardPainter::CloseButton(int width, int height) {
    float s = std::max(height, 1) / ReferenceHeight;
    float size = 64.f * s, margin = 24.f * s;
    return {static_cast<float>(width) - margin - size, margin, size, size};
}

bool AdCardPainter::IsCloseClick(const sdk::AdCard& card, float x, float y, int width, int height) {
    return card.CanClose && CloseButton(width, height).Contains(x, y);
}

std::string AdCardPainter::KindTitle(const std::string& kind) {
    if (kind == "rewarded") return "Rewarded video";
    if (kind == "interstitial") return "Interstitial";
    if (kind == "app-open") return "App-open ad";
    return kind.empty() ? "Advert" : kind;
}

std::string AdCardPainter::CountdownText(const sdk::AdCard& card) {
    bool rewarded = card.Kind == "rewarded";
    // Rounded up, so 3.2 seconds left reads 4 and 0.1 still reads 1; the closing words appear only
    // when no time is left. Negative times count as zero.
    int seconds = static_cast<int>(std::ceil(std::max(card.SecondsLeft, 0.0)));
    if (seconds > 0) return std::string(rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
    return rewarded ? "Reward earned" : "You may close the ad";
}

void AdCardPainter::Draw(ImDrawList& list, ImFont* font, const sdk::AdCard& card, int width, int height,
                         bool closeHovered) {
    if (!font || width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float s = h / ReferenceHeight;
    const float cx = w * 0.5f;
    // The ad owns the screen: nothing of the game shows through.
    list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), Rgba(18, 20, 28));
    // The "creative": a striped panel standing in for the advertiser's picture.
    ImVec2 a(cx - 420.f * s, 150.f * s), b(cx + 420.f * s, 520.f * s);
    list.AddRectFilled(a, b, Rgba(40, 90, 160), 18.f * s);
    // Each stripe fills half of its sixth of the panel: at scale 1 the panel is 840 wide, so
    // stripes of 70 start every 140 pixels. Red rises from 60 to 160 while blue falls from 200 to
    // 125.
    for (int i = 0; i < 6; ++i) {
        float x0 = a.x + (b.x - a.x) * static_cast<float>(i) / 6.f;
        list.AddRectFilled(ImVec2(x0, a.y + 110.f * s), ImVec2(x0 + (b.x - a.x) / 12.f, b.y - 40.f * s),
                           Rgba(60 + 20 * i, 130, 200 - 15 * i, 120));
    }
    CenteredText(list, font, 56.f * s, cx, a.y + 24.f * s, Rgba(255, 255, 255), KindTitle(card.Kind));
    CenteredText(list, font, 28.f * s, cx, a.y + 200.f * s, Rgba(230, 236, 245),
                 "Stand-in advert from " + (card.Network.empty() ? std::string("an ad network") : card.Network));
    if (!card.AdUnit.empty())
        CenteredText(list, font, 20.f * s, cx, a.y + 250.f * s, Rgba(190, 200, 215), "ad unit " + card.AdUnit);

    // Countdown text and a bar that fills as the ad plays.
    CenteredText(list, font, 36.f * s, cx, 560.f * s, Rgba(255, 214, 64), CountdownText(card));
    list.AddRectFilled(ImVec2(cx - 300.f * s, 620.f * s), ImVec2(cx + 300.f * s, 634.f * s), Rgba(60, 64, 80),
                       7.f * s);
    // With 12 of 30 seconds left the share is 0.6, which fills 360 of the bar's 600 units.
    const float played = static_cast<float>(AdCardPainter::PlayedShare(card));
    if (played > 0.f)
        list.AddRectFilled(ImVec2(cx - 300.f * s, 620.f * s), ImVec2(cx - 300.f * s + 600.f * s * played, 634.f * s),
                           Rgba(255, 214, 64), 7.f * s);

    // The close button: grey and dim until the ad may be closed.
    Box close = CloseButton(width, height);
    ImVec2 c0(close.X, close.Y), c1(close.X + close.W, close.Y + close.H);
    // CanClose is tested first, so hovering does not light up a button that is not live yet.
    ImU32 fill = !card.CanClose ? Rgba(70, 72, 80, 160) : closeHovered ? Rgba(235, 70, 70)
                                                                       : Rgba(200, 50, 50);
    ImU32 mark = card.CanClose ? Rgba(255, 255, 255) : Rgba(140, 140, 150);
    list.AddCircleFilled(ImVec2(close.X + close.W * 0.5f, close.Y + close.H * 0.5f), close.W * 0.5f, fill, 32);
    // The cross spans the middle 40 % of the box, which keeps its ends inside the circle.
    float inset = close.W * 0.3f;
    list.AddLine(ImVec2(c0.x + inset, c0.y + inset), ImVec2(c1.x - inset, c1.y - inset), mark, 5.f * s);
    list.AddLine(ImVec2(c1.x - inset, c0.y + inset), ImVec2(c0.x + inset, c1.y - inset), mark, 5.f * s);
}

}  // namespace engine
