/*
 * Runs a single tween over time: it waits out the delay, captures the start, writes eased values
 * through the channel and fires the callbacks. Advance() moves it on by one frame, and Finish() or
 * Kill() ends it. Once _killed is set, both Advance() and Kill() return at once, which is what
 * lets callbacks kill their own tween.
 */
#include "engine/tween/detail/TweenCore.h"

#include <cmath>

namespace engine {

TweenCore::TweenCore(std::unique_ptr<TweenChannel> channel, float duration)
    : Duration(duration), _channel(std::move(channel)) {}

void TweenCore::Fire(std::function<void()>& fn) {
    if (!fn) return;
    // A copy: the callback may replace itself or drop the last handle to this tween.
    auto call = fn;
    call();
}

void TweenCore::Startup() {
    _started = true;
    _channel->Capture(Relative);
}

float TweenCore::Eval(float t) const {
    if (Curve) {
        // The curve's own time span stands for the whole cycle, as the engines read curves.
        float end = Curve->EndTime();
        // With a last key at 2 seconds, t = 0.25 reads the curve at 0.5. A curve ending at 0 or
        // earlier is read at t itself.
        return Curve->Evaluate(end > 0.f ? t * end : t);
    }
    return Easing::Evaluate(EaseType, t);
}

void TweenCore::ApplyAt(long long loop, float fraction) {
    switch (Loop) {
        case LoopType::Yoyo:
            // Odd cycles run backwards: loop 3 at fraction 0.2 evaluates 0.8.
            _channel->Apply(Eval(loop % 2 ? 1.f - fraction : fraction), 0);
            break;
        case LoopType::Incremental:
            _channel->Apply(Eval(fraction), static_cast<int>(loop));
            break;
        default:
            _channel->Apply(Eval(fraction), 0);
            break;
    }
}

void TweenCore::ApplyEnd() {
    switch (Loop) {
        case LoopType::Yoyo:
            // An odd count of cycles ends at the end value, an even one (or endless) back at the start.
            _channel->Apply(Eval(Finite() && Loops % 2 == 1 ? 1.f : 0.f), 0);
            break;
        case LoopType::Incremental:
            // Cycles count from 0, so three loops end at two whole changes plus the last eased
            // one.
            _channel->Apply(Eval(1.f), Finite() ? Loops - 1 : _completedLoops);
            break;
        default:
            _channel->Apply(Eval(1.f), 0);
            break;
    }
}

// Ends the tween without calling anything. Clearing the callbacks also releases what they
// captured.
void TweenCore::Silence() {
    _killed = true;
    OnComplete = nullptr;
    OnUpdate = nullptr;
    OnStepComplete = nullptr;
    OnKill = nullptr;
}

// The end value is written and the flags are set before any callback runs, so callbacks see a
// completed tween. OnComplete and OnKill are moved out first, so neither can fire twice.
void TweenCore::Finish(int stepsLeft) {
    ApplyEnd();
    _killed = true;
    _completed = true;
    Fire(OnUpdate);
    for (int i = 0; i < stepsLeft; ++i) Fire(OnStepComplete);
    auto complete = std::move(OnComplete);
    auto killed = std::move(OnKill);
    OnComplete = nullptr;
    OnKill = nullptr;
    OnUpdate = nullptr;
    OnStepComplete = nullptr;
    if (complete) complete();
    if (killed) killed();
}

void TweenCore::Advance(float deltaTime) {
    if (_killed) return;
    if (TargetGone()) return Silence();
    if (Paused) return;
    double dt = deltaTime;
    if (!_started) {
        _delayElapsed += dt;
        if (_delayElapsed < Delay) return;
        // Time beyond the delay counts towards the first cycle: a delay of 0.5 reached at 0.7
        // starts the tween 0.2 seconds in.
        dt = _delayElapsed - Delay;
        Startup();
    } else if (dt <= 0) {
        return;
    }
    _elapsed += dt;

    // Handled apart because the code below divides by Duration. An endless tween of no length
    // rewrites its end value on every advance.
    if (Duration <= 0.f) {
        if (Finite()) return Finish(Loops - _completedLoops);
        ApplyEnd();
        Fire(OnUpdate);
        return;
    }
    if (Finite() && _elapsed >= static_cast<double>(Duration) * Loops) {
        int left = Loops - _completedLoops;
        _completedLoops = Loops;
        return Finish(left);
    }

    // With a Duration of 0.5 and 1.3 seconds elapsed, loop is 2 and fraction is 0.6.
    auto loop = static_cast<long long>(std::floor(_elapsed / Duration));
    float fraction = static_cast<float>((_elapsed - static_cast<double>(loop) * Duration) / Duration);
    ApplyAt(loop, fraction);
    Fire(OnUpdate);
    // A long frame can cross several cycles and fires once for each, stopping if a callback kills
    // the tween.
    while (!_killed && _completedLoops < loop) {
        ++_completedLoops;
        Fire(OnStepComplete);
    }
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (TargetGone()) return Silence();
    if (!complete) {
        _killed = true;
        // Taken out before Silence() clears it, and called last, when the tween already reads as
        // ended.
        auto killed = std::move(OnKill);
        Silence();
        if (killed) killed();
        return;
    }
    // Completing during the delay still needs the start value, from which the end is worked out.
    if (!_started) Startup();
    int left = Finite() ? Loops - _completedLoops : 0;
    if (Finite()) _completedLoops = Loops;
    Finish(left);
}

}  // namespace engine
