/*
 * Turns the text and number settings of a scene component into a running tween on the component's
 * own transform. Play() checks the names, picks the matching Tweens factory and applies the
 * remaining settings, and the lifecycle methods then steer the handle it stored. Before the first
 * Play() that handle is empty, so enabling, disabling or destroying the component does nothing to
 * it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The strings are the keys used in scene data, so renaming one breaks content that has it.
REGISTER_COMPONENT(TweenAnimation, [](auto& f) {
    f.Field("Type", &TweenAnimation::Type)
        .Field("EndValue", &TweenAnimation::EndValue)
        .Field("Duration", &TweenAnimation::Duration)
        .Field("Delay", &TweenAnimation::Delay)
        .Field("Ease", &TweenAnimation::Ease)
        .Field("Loops", &TweenAnimation::Loops)
        .Field("Loop", &TweenAnimation::Loop)
        .Field("Mode", &TweenAnimation::Mode)
        .Field("Relative", &TweenAnimation::Relative)
        .Field("UnscaledTime", &TweenAnimation::UnscaledTime)
        .Field("AutoPlay", &TweenAnimation::AutoPlay);
});

namespace {

// Matches exact case, unlike ease names: "yoyo" is refused. On false, out is left unwritten.
bool ParseLoop(const std::string& name, LoopType& out) {
    if (name == "Restart")
        out = LoopType::Restart;
    else if (name == "Yoyo")
        out = LoopType::Yoyo;
    else if (name == "Incremental")
        out = LoopType::Incremental;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& name, RotateMode& out) {
    if (name == "Fast")
        out = RotateMode::Fast;
    else if (name == "FastBeyond360")
        out = RotateMode::FastBeyond360;
    else if (name == "WorldAxisAdd")
        out = RotateMode::WorldAxisAdd;
    else if (name == "LocalAxisAdd")
        out = RotateMode::LocalAxisAdd;
    else
        return false;
    return true;
}

}  // namespace

// The old tween is killed before the settings are checked, so a failed call leaves the transform
// standing where that tween had brought it.
bool TweenAnimation::Play() {
    _tween.Kill();
    const std::string& owner = gameObject()->Name();
    LoopType loop;
    RotateMode mode;
    auto ease = Easing::Parse(Ease);
    // All three names are checked whatever the Type, so a bad Mode stops even a Move. Returning
    // here also keeps loop and mode from being read while unset.
    if (!ParseLoop(Loop, loop) || !ParseMode(Mode, mode) || !ease) {
        Log::Error("TweenAnimation on \"", owner, "\": Loop \"", Loop, "\", Mode \"", Mode, "\" or Ease \"", Ease,
                   "\" is not one of the known names");
        return false;
    }
    Transform* t = transform();
    if (Type == "Move")
        _tween = Tweens::Move(t, EndValue, Duration);
    else if (Type == "LocalMove")
        _tween = Tweens::LocalMove(t, EndValue, Duration);
    else if (Type == "Scale")
        _tween = Tweens::Scale(t, EndValue, Duration);
    else if (Type == "Rotate")
        _tween = Tweens::Rotate(t, EndValue, Duration, mode);
    else if (Type == "LocalRotate")
        _tween = Tweens::LocalRotate(t, EndValue, Duration, mode);
    else {
        Log::Error("TweenAnimation on \"", owner, "\": no tween type \"", Type, "\"");
        return false;
    }
    // The transform stays the target, so Tweens::Kill(transform) finds this tween too.
    _tween.SetEase(*ease).SetDelay(Delay).SetLoops(Loops, loop).SetRelative(Relative).SetUpdate(UnscaledTime);
    return true;
}

void TweenAnimation::Start() {
    if (AutoPlay) Play();
}

void TweenAnimation::OnEnable() { _tween.Play(); }
// A paused core returns before it counts time, so a delay still running is held as well and goes
// on from there in OnEnable.
void TweenAnimation::OnDisable() { _tween.Pause(); }
void TweenAnimation::OnDestroy() { _tween.Kill(); }

}  // namespace engine
