/*
 * Builds tweens for transform properties and for values reached through a getter and a setter. A
 * factory wraps its target in a channel, and Start() puts that channel into a TweenCore, registers
 * it with TweenManager and returns the handle. The start value is read when the core calls
 * Capture, not when the factory runs, so changes made to the target during a delay are taken into
 * account. Kill and query calls pass straight on to TweenManager, which holds the registered
 * tweens.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/core/ModuleResets.h"

namespace engine {
namespace {

// Arithmetic the channels need, for every tweenable type.
template <typename T>
T Plus(const T& a, const T& b) {
    return a + b;
}
template <typename T>
T Minus(const T& a, const T& b) {
    return a - b;
}
template <typename T>
T Times(const T& a, float f) {
    return a * f;
}
// Colors are worked component by component, alpha included. Nothing is clamped here, so an
// overshooting ease can hand the setter components below 0 or above 1.
template <>
Color Plus(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color Minus(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
Color Times(const Color& a, float f) {
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// Tweens one value through a getter and a setter. It keeps the start and the change instead of the
// start and the end, which lets overshoot and incremental loops share one formula.
template <typename T>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(std::function<T()> getter, std::function<void(T)> setter, const T& end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // From a start of 2 with an end of 10, the change is 8 and the tween ends at 10; with relative
    // the change is 10 and it ends at 12.
    void Capture(bool relative) override {
        _start = _getter();
        _change = relative ? _end : Minus(_end, _start);
    }
    // Whole cycles count as further full changes: start 2, change 8, cycles 2 and eased 0.5 give 2
    // + 8 * 2.5 = 22. The setter gets an absolute value, so frames do not build up rounding
    // errors.
    void Apply(float eased, int cycles) override {
        _setter(Plus(_start, Times(_change, static_cast<float>(cycles) + eased)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
    T _change{};
};

// Tweens a rotation in world or local space. Fast blends two orientations, while the other modes
// scale Euler angles first and build the quaternion afterwards, because a quaternion cannot tell
// 720 degrees from 0.
class RotationChannel final : public TweenChannel {
public:
    RotationChannel(Transform* transform, const Vector3& end, RotateMode mode, bool local)
        : _transform(transform), _end(end), _mode(mode), _local(local) {}

    void Capture(bool relative) override {
        Transform* t = _transform.Get();
        if (!t) return;
        _startRotation = _local ? t->LocalRotation() : t->Rotation();
        // Both forms of the start are kept, since the mode decides which one Apply needs: the
        // quaternion for Fast and the axis modes, the angles for FastBeyond360.
        _startEuler = _local ? t->LocalEulerAngles() : t->EulerAngles();
        // Relative turns are counted as numbers, so "add 720" really turns twice.
        if (relative && _mode == RotateMode::Fast) _mode = RotateMode::FastBeyond360;
        // Only FastBeyond360 reads this. The axis modes scale _end itself, so relative makes no
        // difference to them.
        _change = relative ? _end : _end - _startEuler;
        _endRotation = Quat::Euler(_end);
    }

    // Works from the captured start each time and never from the current rotation, so the result
    // depends only on eased and cycles.
    void Apply(float eased, int cycles) override {
        Transform* t = _transform.Get();
        if (!t) return;
        // Goes past 1 in incremental loops and may leave [0, 1] with Back or Elastic, so each mode
        // below has to cope with such amounts.
        float amount = static_cast<float>(cycles) + eased;
        Quaternion q;
        switch (_mode) {
            case RotateMode::Fast:
                // Shortest arc between the two orientations.
                q = glm::slerp(_startRotation, _endRotation, amount);
                break;
            case RotateMode::FastBeyond360:
                // From 30 to 390 degrees about one axis the change is 360, so halfway the angle is
                // 30 + 180 = 210; Fast would see two equal orientations and not move.
                q = Quat::Euler(_startEuler + _change * amount);
                break;
            case RotateMode::WorldAxisAdd:
                // The added turn stands on the left, so it is applied after the start rotation,
                // about the fixed axes. In local space these are the parent's axes.
                q = Quat::Euler(_end * amount) * _startRotation;
                break;
            case RotateMode::LocalAxisAdd:
                // The added turn stands on the right, so it is about the object's own axes as the
                // start rotation left them.
                q = _startRotation * Quat::Euler(_end * amount);
                break;
        }
        if (_local)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    }

private:
    Ref<Transform> _transform;
    Vector3 _end;
    RotateMode _mode;
    bool _local;
    Quaternion _startRotation{1, 0, 0, 0};
    Quaternion _endRotation{1, 0, 0, 0};
    Vector3 _startEuler{0};
    Vector3 _change{0};
};

// Common last step of the factories. Without a target the tween is tied to no object's life until
// the caller uses SetTarget.
Tween Start(std::unique_ptr<TweenChannel> channel, float duration, const Object* target) {
    auto core = std::make_shared<TweenCore>(std::move(channel), duration);
    Tween tween = TweenManager::Add(std::move(core));
    if (target) tween.SetTarget(target);
    return tween;
}

// Callers that pass lambdas must name T, as it cannot be deduced through the conversion to
// std::function.
template <typename T>
Tween StartValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration,
                 const Object* target) {
    // Checked here because calling an empty std::function later, in the middle of an update, would
    // throw.
    if (!getter || !setter) {
        Log::Warning("Tweens::To: needs both a getter and a setter");
        return {};
    }
    return Start(std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), end), duration, target);
}

// Takes the name of the calling factory for the warning. IsAlive() is called on the object itself,
// so the pointer must be null or still refer to one.
bool Usable(Transform* transform, const char* what) {
    if (transform && transform->IsAlive()) return true;
    Log::Warning("Tweens::", what, ": no transform to tween");
    return false;
}

// Transform access through a handle, so a destroyed transform is never touched.
template <typename Get, typename Set>
Tween TransformValue(Transform* transform, const Vector3& end, float duration, Get get, Set set) {
    Ref<Transform> ref(transform);
    // The lambdas own copies of ref, get and set, since they run long after this function has
    // returned. The zero vector only fills in for a missing transform, whose setter writes
    // nothing.
    return StartValue<Vector3>([ref, get]() { return ref ? get(*ref.Get()) : Vector3(0); },
                               [ref, set](Vector3 v) {
                                   if (ref) set(*ref.Get(), v);
                               },
                               end, duration, transform);
}

// axis indexes the scale vector: 0 for x, 1 for y and 2 for z.
Tween ScaleAxis(Transform* transform, int axis, float value, float duration, const char* what) {
    if (!Usable(transform, what)) return {};
    Ref<Transform> ref(transform);
    return StartValue<float>([ref, axis]() { return ref ? ref->LocalScale()[axis] : 0.f; },
                             [ref, axis](float v) {
                                 if (!ref) return;
                                 // Reads the scale afresh on each write and replaces one
                                 // component, so ScaleX and ScaleY tweens can run on the same
                                 // transform together. Storing the whole vector at the start would
                                 // make each undo the other.
                                 Vector3 s = ref->LocalScale();
                                 s[axis] = v;
                                 ref->SetLocalScale(s);
                             },
                             value, duration, transform);
}

}  // namespace

Tween Tweens::Move(Transform* transform, const Vector3& position, float duration) {
    if (!Usable(transform, "Move")) return {};
    return TransformValue(
        transform, position, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform* transform, const Vector3& localPosition, float duration) {
    if (!Usable(transform, "LocalMove")) return {};
    return TransformValue(
        transform, localPosition, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform* transform, const Vector3& localScale, float duration) {
    if (!Usable(transform, "Scale")) return {};
    return TransformValue(
        transform, localScale, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

Tween Tweens::Scale(Transform* transform, float uniformScale, float duration) {
    // Vector3(1.5) fills all three components, so an object with uneven scale ends up even.
    return Scale(transform, Vector3(uniformScale), duration);
}

Tween Tweens::ScaleX(Transform* transform, float x, float duration) {
    return ScaleAxis(transform, 0, x, duration, "ScaleX");
}
Tween Tweens::ScaleY(Transform* transform, float y, float duration) {
    return ScaleAxis(transform, 1, y, duration, "ScaleY");
}
Tween Tweens::ScaleZ(Transform* transform, float z, float duration) {
    return ScaleAxis(transform, 2, z, duration, "ScaleZ");
}

Tween Tweens::Rotate(Transform* transform, const Vector3& eulerAngles, float duration, RotateMode mode) {
    if (!Usable(transform, "Rotate")) return {};
    // The last flag picks the space: false reads and writes the world rotation, true the local
    // one.
    return Start(std::make_unique<RotationChannel>(transform, eulerAngles, mode, false), duration, transform);
}

Tween Tweens::LocalRotate(Transform* transform, const Vector3& localEulerAngles, float duration, RotateMode mode) {
    if (!Usable(transform, "LocalRotate")) return {};
    return Start(std::make_unique<RotationChannel>(transform, localEulerAngles, mode, true), duration, transform);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // No target is known here, so Tweens::Kill(target) finds such a tween only after SetTarget.
    return StartValue<float>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& endValue,
                 float duration) {
    return StartValue<Vector2>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                 float duration) {
    return StartValue<Vector3>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                 float duration) {
    return StartValue<Color>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

// Uses the constant from as the getter, so nothing is read back. With SetRelative the second
// number becomes an offset: from 5 to 3 then runs from 5 to 8.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Warning("Tweens::Value: needs a callback for the value");
        return {};
    }
    return To([from] { return from; }, std::move(onValue), to, duration);
}

int Tweens::Kill(const Object* target, bool complete) { return TweenManager::Kill(target, complete); }
int Tweens::KillById(std::string_view id, bool complete) { return TweenManager::KillById(id, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return TweenManager::IsTweening(target); }
int Tweens::ActiveCount() { return TweenManager::ActiveCount(); }


// Tweens hold setters that capture objects about to go.
REGISTER_MODULE_RESET(tween, BeforeWorld, [] { Tweens::KillAll(); });

}  // namespace engine
