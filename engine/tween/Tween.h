#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenCore;

// A handle to a running tween (see Tweens for making one). Settings chain:
//   Tweens::Scale(panel, 1.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
// Settings that concern the start (delay, relative) count only before the tween has begun. An
// empty handle, or one whose tween has ended, ignores everything and reads as inactive.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // By name ("OutBack"); an unknown name keeps the current ease, with a warning.
    Tween& SetEase(std::string_view name);
    // The curve's key times span one cycle; an empty curve keeps the current ease, with a warning.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops -1 (or any negative): for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time, on through a time scale of 0.
    Tween& SetUpdate(bool unscaled);
    Tween& SetRelative(bool relative = true);
    Tween& SetId(std::string id);
    // Tweens::Kill(target) finds it by this; it stops quietly when the target is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);  // after every cycle
    Tween& OnKill(std::function<void()> callback);          // however it ends, except a dead target

    // complete: jump to the end value and call OnComplete first. Safe inside any tween callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (also while its delay runs)
    bool IsComplete() const;
    float Duration(bool includeLoops = false) const;  // -1 for endless loops with includeLoops
    float Elapsed() const;                            // seconds after the delay, all loops so far
    int CompletedLoops() const;
    const std::string& Id() const;

private:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
