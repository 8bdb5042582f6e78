#include "ui/hud/UI_PanelHideBaby.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/match/Mission.h"
#include "ui/hud/MatchClock.h"

REGISTER_COMPONENT(UI_PanelHideBaby, [](auto& f) {
    f.Field("Panel", &UI_PanelHideBaby::Panel);
    f.Field("Hand", &UI_PanelHideBaby::Hand);
    f.Field("TxtTimer", &UI_PanelHideBaby::TxtTimer);
});

void UI_PanelHideBaby::Show() {
    if (Panel) Panel->SetActive(true);
    _totalTime = Mission::Instance()->GetLevelConfig().TimeLevel;
    MatchClock::Write(TxtTimer.Get(), _totalTime);
    StartCoroutine("ClockRoutine", ClockRoutine());
    StartCoroutine("HandRoutine", HandRoutine());
}

void UI_PanelHideBaby::Pause(bool status) { _isPause = status; }

void UI_PanelHideBaby::AddTime(int time) {
    StopAllCoroutines();
    _totalTime += time;
    StartCoroutine("ClockRoutine", ClockRoutine());
}

void UI_PanelHideBaby::Stop() { StopAllCoroutines(); }

engine::Routine UI_PanelHideBaby::ClockRoutine() {
    double next = MatchClock::Now() + 1.0;
    while (true) {
        co_await MatchClock::WaitSecond(next);
        if (_isPause) continue;
        if (MatchClock::Tick(_totalTime, TxtTimer.Get())) {
            // Surviving the clock wins a hide level.
            WinCallback.Invoke();
            co_return;
        }
    }
}

engine::Routine UI_PanelHideBaby::HandRoutine() {
    if (Hand) Hand->SetActive(true);
    co_await engine::WaitForSeconds{6.f};
    if (Hand) Hand->SetActive(false);
}
