/*
 * Evaluates keyframed curves and keeps their keys in time order. Evaluate finds the two keys
 * around a time by binary search, so it relies on the order that AddKey keeps and Sort restores.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; }
}  // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope falls back to 0. From (0, 0) to
    // (2, 10) it is 5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return 0.f;
    // Written as a negation so that a NaN time also ends here and never reaches the search.
    if (Keys.size() == 1 || !(time > Keys.front().Time)) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;

    // The time now lies strictly between the first and last key, so in sorted keys the result has
    // a neighbour on its left and is not end().
    auto right =
        std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float span = k1.Time - k0.Time;
    if (span <= 0.f) return k1.Value;
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) return k0.Value;

    float s = (time - k0.Time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. With
    // flat tangents, values 0 and 10 and s = 0.25, h01 is 0.15625 and the result 1.5625.
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(Keys.begin(), Keys.end(), key, Earlier);
    if (at != Keys.end() && at->Time == key.Time) return -1;
    at = Keys.insert(at, key);
    return static_cast<int>(at - Keys.begin());
}

bool AnimationCurve::IsSorted() const { return std::is_sorted(Keys.begin(), Keys.end(), Earlier); }

void AnimationCurve::Sort() { std::stable_sort(Keys.begin(), Keys.end(), Earlier); }

}  // namespace engine
