/*
 * Holds what the mode panels share: Show opens the panel, writes the time left, subscribes to the
 * match state's clock, starts the hand hint and calls the panel's own ShowRule last. From then on
 * the time arrives through the listener; no countdown runs here.
 */
#include "ui/hud/UI_ModePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/Mission.h"
#include "ui/hud/MatchClock.h"
#include "ui/hud/UI_PanelCollectItem.h"
#include "ui/hud/UI_PanelFindBaby.h"
#include "ui/hud/UI_PanelHideBaby.h"

namespace {
constexpr const char* HandRoutineName = "HandRoutine";
}  // namespace

template <class Panel_>
void UI_ModePanel<Panel_>::Show() {
    if (Panel) Panel->SetActive(true);
    MatchState& state = Mission::Instance()->State();
    // Written directly once, since the listener only brings later changes.
    ShowTime(state.SecondsLeft());
    // The match state keeps the listener, so it holds a Ref and checks it on each call in case the
    // panel is gone.
    engine::Ref<Panel_> self(static_cast<Panel_*>(this));
    state.ClockChanged.AddListener([self](int32_t seconds) {
        if (Panel_* panel = self.Get()) panel->ShowTime(seconds);
    });
    RestartHand();
    ShowRule(state);
}

template <class Panel_>
void UI_ModePanel<Panel_>::Stop() {
    this->StopCoroutine(HandRoutineName);
}

template <class Panel_>
void UI_ModePanel<Panel_>::RestartHand() {
    // An earlier hint's timer would otherwise hide the hand before the new six seconds are over.
    this->StopCoroutine(HandRoutineName);
    this->StartCoroutine(HandRoutineName, HandRoutine());
}

template <class Panel_>
void UI_ModePanel<Panel_>::ShowTime(int32_t seconds) {
    _shownTime = seconds;
    MatchClock::Write(TxtTimer.Get(), seconds);
}

template <class Panel_>
engine::Routine UI_ModePanel<Panel_>::HandRoutine() {
    if (Hand) Hand->SetActive(true);
    co_await engine::WaitForSeconds{HandSeconds};
    if (Hand) Hand->SetActive(false);
}

// The template bodies are in this source, so a further mode panel needs its own line here to link.
template class UI_ModePanel<UI_PanelCollectItem>;
template class UI_ModePanel<UI_PanelFindBaby>;
template class UI_ModePanel<UI_PanelHideBaby>;
