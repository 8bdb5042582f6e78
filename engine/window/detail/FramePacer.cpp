/*
 * Turns clock readings into waits and game steps: WaitAfterFrame follows a moving deadline, while
 * StepFor smooths the measured times and carries the difference in `_owed`.
 */
#include "engine/window/detail/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

double FramePacer::PeriodFor(int targetFrameRate) {
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate);
}

double FramePacer::WaitAfterFrame(double now, double period) {
    _deadline += period;
    // At a period of 10 ms, a deadline 4 ms past is kept and the next wait shrinks; one 15 ms past
    // moves to now.
    if (_deadline < now - period) _deadline = now;
    return _deadline > now ? _deadline - now : 0.0;
}

double FramePacer::StepFor(double measured, double period) {
    _typical = _typical > 0 ? _typical + 0.1 * (measured - _typical) : period;
    _owed += measured;
    // With a typical 16.7 ms, a measured 17.5 ms steps by about 16.75 and carries 0.75; 50 ms is
    // given whole.
    double step = std::abs(_owed - _typical) <= StepTolerance ? _typical : _owed;
    _owed -= step;
    return step;
}

double FramePacer::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FramePacer::Sleep(double seconds) {
    if (seconds <= 0) return;
    double end = Now() + seconds;
    constexpr double SpinTail = 0.0005;
    if (seconds > SpinTail) std::this_thread::sleep_for(std::chrono::duration<double>(seconds - SpinTail));
    while (Now() < end) std::this_thread::yield();
}

}  // namespace engine
