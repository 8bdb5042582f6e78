/*
 * Forwards the calls on a tween handle to the TweenCore it shares with other copies of that
 * handle. Setters test for an empty handle first and return *this, so a chain on a tween that
 * could not be made runs through without effect. Delay and relative are locked once the core has
 * started, because the core uses them up at that moment, while ease, loops and time scale can
 * change during the run.
 */
#include "engine/tween/Tween.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {
// Id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string noId;

// Remembers whole texts for the life of the program, so two different bad names each get their own
// warning.
void WarnOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second) Log::Warning(text);
}
}  // namespace

// Drops any curve as well, since the core prefers a curve to EaseType and the new ease would
// otherwise have no effect.
Tween& Tween::SetEase(Ease ease) {
    if (_core) {
        _core->EaseType = ease == Ease::Unset ? Easing::Default : ease;
        _core->Curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    if (!_core) return *this;
    if (auto ease = Easing::Parse(name))
        SetEase(*ease);
    else
        WarnOnce("Tween: no ease called \"" + std::string(name) + "\"; keeping " +
                 std::string(Easing::Name(_core->EaseType)));
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (!_core) return *this;
    if (curve.Empty()) {
        WarnOnce("Tween: an easing curve without keys; keeping " + std::string(Easing::Name(_core->EaseType)));
        return *this;
    }
    // The tween works on its own sorted copy, so the caller's curve keeps its key order and later
    // edits to it do not reach the tween.
    auto copy = std::make_shared<AnimationCurve>(curve);
    copy->Sort();
    _core->Curve = std::move(copy);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core && !_core->IsStarted()) _core->Delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

// Stores a count the core can multiply by: -5 becomes -1, 0 becomes 1 and 3 stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        _core->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->Loop = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (_core) _core->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core && !_core->IsStarted()) _core->Relative = relative;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (_core) _core->Id = std::move(id);
    return *this;
}

// The life token is stored next to the pointer so that the core can tell when the target is gone;
// both have to change together.
Tween& Tween::SetTarget(const Object* target) {
    if (_core) {
        _core->Target = target;
        _core->TargetLife = target ? target->Life() : nullptr;
    }
    return *this;
}

// The callback setters ignore an ended tween, which has already cleared its callbacks and will not
// fire new ones.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core && _core->IsActive()) _core->OnComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core && _core->IsActive()) _core->OnUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core && _core->IsActive()) _core->OnStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core && _core->IsActive()) _core->OnKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Keeps the tween alive while its own callbacks run, even if they drop this handle.
    if (auto core = _core) core->Kill(complete);
}

void Tween::Pause() {
    if (_core) _core->Paused = true;
}

void Tween::Play() {
    if (_core) _core->Paused = false;
}

bool Tween::IsActive() const { return _core && _core->IsActive(); }
bool Tween::IsPlaying() const { return IsActive() && !_core->Paused; }
bool Tween::IsComplete() const { return _core && _core->IsComplete(); }

// Leaves the delay out: 0.5 seconds with 4 loops gives 2 with includeLoops and 0.5 without.
float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.f;
    if (!includeLoops) return _core->Duration;
    return _core->Loops < 0 ? -1.f : _core->Duration * _core->Loops;
}

float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Elapsed()) : 0.f; }
int Tween::CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }
const std::string& Tween::Id() const { return _core ? _core->Id : noId; }

}  // namespace engine
