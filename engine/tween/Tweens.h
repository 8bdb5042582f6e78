#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Making tweens, in the engines' spirit. Each starts at once (after its delay) from the value the
// target has then, eases with OutQuad unless told otherwise, runs on scaled time and ends by
// itself. Transform tweens have the transform as target: they stop quietly when it is destroyed
// and Kill(transform) finds them. A null transform gives an empty handle and a warning.
//
// Anything else plugs in through To() with a getter and a setter (widget alpha, fill amount,
// anchored position ...); give such tweens SetTarget(owner) so that they stop with their owner.
class Tweens {
public:
    static Tween Move(Transform* transform, const Vector3& position, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& localPosition, float duration);
    static Tween Scale(Transform* transform, const Vector3& localScale, float duration);
    static Tween Scale(Transform* transform, float uniformScale, float duration);
    static Tween ScaleX(Transform* transform, float x, float duration);
    static Tween ScaleY(Transform* transform, float y, float duration);
    static Tween ScaleZ(Transform* transform, float z, float duration);
    // World Euler angles in degrees (see RotateMode).
    static Tween Rotate(Transform* transform, const Vector3& eulerAngles, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const Vector3& localEulerAngles, float duration,
                             RotateMode mode = RotateMode::Fast);

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& endValue,
                    float duration);
    // A plain number from one value to another, handed to onValue every frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Each returns how many tweens it ended; complete: jump to the end and call OnComplete.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static bool IsTweening(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
