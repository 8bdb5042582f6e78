/*
 * Holds at most one full-screen ad and counts it down. Present fills the slot, Tick runs the time
 * and calls OnWatched, and Close empties the slot and calls OnClosed. Present replaces whatever is
 * there without a callback, so callers ask IsBusy first.
 */
#include "engine/sdk/AdScreen.h"

#include "engine/core/Application.h"

namespace engine::sdk {
namespace {
std::optional<AdScreen::Presentation> showing;
bool watched = false;
}  // namespace

std::optional<AdCard> AdScreen::Current() {
    if (!showing) return std::nullopt;
    return showing->Card;
}

bool AdScreen::IsBusy() { return showing.has_value(); }

void AdScreen::Present(Presentation presentation) {
    watched = false;
    presentation.Card.CanClose = presentation.EarlyClose || presentation.Card.SecondsLeft <= 0;
    if (presentation.Card.Length <= 0) presentation.Card.Length = presentation.Card.SecondsLeft;
    showing = std::move(presentation);
}

void AdScreen::Close() {
    if (!showing || !showing->Card.CanClose) return;
    // Taken out first: the close handlers may present the next ad.
    Presentation closing = std::move(*showing);
    showing.reset();
    bool wasWatched = watched;
    watched = false;
    if (closing.OnClosed) closing.OnClosed(wasWatched);
}

void AdScreen::Tick(double unscaledDelta) {
    if (!showing) return;
    if (!watched) {
        showing->Card.SecondsLeft -= unscaledDelta;
        // The tolerance absorbs rounding: one second less ten steps of 0.1 leaves about 1e-16, not
        // 0.
        if (showing->Card.SecondsLeft > 1e-9) return;
        showing->Card.SecondsLeft = 0;
        showing->Card.CanClose = true;
        watched = true;
        if (showing->OnWatched) {
            // Copied because the handler may close or replace the ad, which would destroy the
            // function while it runs.
            auto onWatched = showing->OnWatched;
            onWatched();
        }
    }
    if (showing && watched && Application::IsHeadless()) Close();
}

void AdScreen::Reset() {
    showing.reset();
    watched = false;
}

}  // namespace engine::sdk
