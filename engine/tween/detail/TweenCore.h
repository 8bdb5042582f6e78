#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/detail/TweenChannel.h"

namespace engine {

// The state of one tween; code holds it through a Tween handle and the TweenManager runs it.
//
// Timing: the delay runs once, then the start value is read from the target, then each cycle of
// Duration seconds eases from start to end. Finite loops end by applying the final value and
// calling OnComplete once. A tween whose target object is destroyed stops without callbacks.
class TweenCore {
public:
    TweenCore(std::unique_ptr<TweenChannel> channel, float duration);

    float Duration;
    float Delay = 0;
    int Loops = 1;  // -1: for ever
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Easing::Default;
    std::shared_ptr<const AnimationCurve> Curve;  // eases instead of EaseType when set
    bool Unscaled = false;
    bool Relative = false;
    bool Paused = false;
    std::string Id;
    // Identity for Tweens::Kill(target); with a life token the tween stops when it dies.
    const void* Target = nullptr;
    std::shared_ptr<ObjectLife> TargetLife;

    std::function<void()> OnComplete;
    std::function<void()> OnUpdate;
    std::function<void()> OnStepComplete;
    std::function<void()> OnKill;

    bool IsActive() const { return !_killed; }
    bool IsStarted() const { return _started; }
    bool IsComplete() const { return _completed; }
    double Elapsed() const { return _elapsed; }  // after the delay, all loops so far
    int CompletedLoops() const { return _completedLoops; }
    bool TargetGone() const { return TargetLife && !TargetLife->Alive; }
    // Aimed at this object, which is still alive (a dead target's address may be reused).
    bool IsOn(const void* target) const { return target && Target == target && !TargetGone(); }

    void Advance(float deltaTime);
    // complete: jump to the end (for endless loops: where a whole number of cycles would leave
    // it, the start again for yoyo), then OnComplete.
    void Kill(bool complete);

private:
    bool Finite() const { return Loops >= 0; }
    void Startup();
    float Eval(float t) const;
    void ApplyAt(long long loop, float fraction);
    void ApplyEnd();
    void Finish(int stepsLeft);
    void Silence();
    static void Fire(std::function<void()>& fn);

    std::unique_ptr<TweenChannel> _channel;
    double _elapsed = 0;
    double _delayElapsed = 0;
    int _completedLoops = 0;
    bool _started = false;
    bool _killed = false;
    bool _completed = false;
};

}  // namespace engine
