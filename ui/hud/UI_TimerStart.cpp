/*
 * Counts TimeStart down second by second, rewriting the line of text each time, and at the end
 * hides the panel and, if one exists, the chat. Show writes the first line at once and restarts
 * the routine by name, so a repeated call does not leave two countdowns running.
 */
#include "ui/hud/UI_TimerStart.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/StringUtils.h"
#include "ui/hud/MatchClock.h"
#include "ui/hud/UI_Chat.h"

REGISTER_COMPONENT(UI_TimerStart, [](auto& f) {
    f.Field("Panel", &UI_TimerStart::Panel);
    f.Field("TxtTimer", &UI_TimerStart::TxtTimer);
    f.Field("TimeStart", &UI_TimerStart::TimeStart);
});

namespace {
constexpr const char* CountdownRoutineName = "CountdownRoutine";
}  // namespace

std::string UI_TimerStart::Line(int32_t seconds) {
    // The colour tag stays open: the rest of the line is the time.
    return Prefix + StringUtils::ConvertSecondTo_M_S(seconds);
}

void UI_TimerStart::Show() {
    if (Panel) Panel->SetActive(true);
    if (TxtTimer) TxtTimer->SetText(Line(TimeStart));
    StopCoroutine(CountdownRoutineName);
    StartCoroutine(CountdownRoutineName, CountdownRoutine());
}

engine::Routine UI_TimerStart::CountdownRoutine() {
    double next = MatchClock::Now() + 1.0;
    while (true) {
        co_await MatchClock::WaitSecond(next);
        // From 3 the passes write 2, 1 and 0, and the last one also closes the panel. A start from
        // 0 gives -1 on the first pass, which the test below still catches.
        --TimeStart;
        if (TxtTimer) TxtTimer->SetText(Line(TimeStart));
        if (TimeStart <= 0) {
            if (Panel) Panel->SetActive(false);
            if (UI_Chat::HasInstance()) UI_Chat::Instance()->Hide();
            co_return;
        }
    }
}
