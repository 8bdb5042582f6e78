#pragma once
#include <vector>

#include "engine/animation/Keyframe.h"
#include "engine/scene/FieldType.h"

namespace engine {

// A curve through keyframes, each segment a cubic Hermite spline built from the two keys' values
// and tangents; clamped to the first and last key outside their times. An infinite tangent makes
// a stepped segment that holds the left key's value. Keys are expected in time order; AddKey
// keeps them so and Sort() puts loaded keys in order.
class AnimationCurve {
public:
    std::vector<Keyframe> Keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : Keys(std::move(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Starts and ends flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for an empty curve.
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (nothing added) if a key already sits
    // at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    int Length() const { return static_cast<int>(Keys.size()); }
    bool Empty() const { return Keys.empty(); }
    float StartTime() const { return Keys.empty() ? 0.f : Keys.front().Time; }
    float EndTime() const { return Keys.empty() ? 0.f : Keys.back().Time; }
    bool IsSorted() const;
    void Sort();

    static void Reflect(StructFields<AnimationCurve>& f) { f.Field("Keys", &AnimationCurve::Keys); }
};

}  // namespace engine
