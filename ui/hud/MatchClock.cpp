/*
 * Runs a countdown on game time: CountDownToTimeUp waits for each due second, hands it to Tick and
 * opens the time-up offer when Tick reports the end.
 */
#include "ui/hud/MatchClock.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "ui/hud/PendingPopups.h"

void MatchClock::Write(engine::Text* txt, int32_t seconds) {
    if (txt) txt->SetText(StringUtils::ConvertSecondTo_M_S(seconds));
}

bool MatchClock::Tick(int32_t& seconds, engine::Text* txt) {
    --seconds;
    Write(txt, seconds);
    // The second is already taken off here: going from 10 to 9 gives the first sound.
    if (seconds <= 9) SoundUtils::Tick();
    return seconds <= 0;
}

double MatchClock::Now() { return engine::Time::GameTimeAsDouble(); }

engine::Routine MatchClock::WaitSecond(double& next) {
    constexpr double Tolerance = 1e-6;  // frame times add up with rounding
    const double due = next;
    co_await engine::WaitUntil{[due] { return Now() + Tolerance >= due; }};
    // Counted from the due time, not from now: due at 5.0 and resumed at 5.02, the next tick is
    // still due at 6.0.
    next = due + 1.0;
}

engine::Routine MatchClock::CountDownToTimeUp(int32_t& seconds, const bool& paused, const engine::Ref<engine::Text>& txt) {
    double next = Now() + 1.0;
    while (true) {
        co_await WaitSecond(next);
        // WaitSecond has already moved `next` on, so paused seconds are not caught up later.
        if (paused) continue;
        if (Tick(seconds, txt.Get())) {
            PendingPopups::TimeUp();
            co_return;
        }
    }
}
