/*
 * Runs a named countdown over _maxTime, with the counting itself left to MatchClock. Show sets a
 * new time and AddTime extends the current one; both stop the running routine before starting
 * another, so two never count at once.
 */
#include "ui/hud/UI_TimerGame.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/hud/MatchClock.h"

REGISTER_COMPONENT(UI_TimerGame, [](auto& f) {
    f.Field("Panel", &UI_TimerGame::Panel);
    f.Field("TxtTimer", &UI_TimerGame::TxtTimer);
});

namespace {
constexpr const char* CountRoutineName = "CountRoutine";
}  // namespace

void UI_TimerGame::Show(int maxTime) {
    if (Panel) Panel->SetActive(true);
    StopCoroutine(CountRoutineName);
    _maxTime = maxTime;
    MatchClock::Write(TxtTimer.Get(), _maxTime);
    StartCoroutine(CountRoutineName, CountRoutine());
}

// Unlike Show, this neither activates the panel nor writes the text itself.
void UI_TimerGame::AddTime(int time) {
    StopCoroutine(CountRoutineName);
    _maxTime += time;
    StartCoroutine(CountRoutineName, CountRoutine());
}

void UI_TimerGame::Stop() { StopCoroutine(CountRoutineName); }

engine::Routine UI_TimerGame::CountRoutine() { return MatchClock::CountDownToTimeUp(_maxTime, _isPause, TxtTimer); }
