/*
 * Maps an ease to the Tweeny function that shapes it, and to and from its name. A single constant
 * table serves all three lookups: evaluation and naming index it by the enum's number, while
 * parsing walks it comparing names. A new ease therefore needs a row at the position of its enum
 * value, and the array size has to grow with it.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cstdint>

namespace engine {
namespace {

using EaseFn = float (*)(float);

// Gives each Tweeny easing class the same plain signature, so that its address fits in an EaseFn
// and the table can be constexpr.
template <typename Easing>
float Run(float t) {
    // Runs from 0 to 1, so the result is a progress factor that callers scale to their own change.
    return Easing::template run<float>(t, 0.f, 1.f);
}

struct EaseEntry {
    Ease Value;
    std::string_view Name;
    EaseFn Fn;
};

using namespace tweeny;
// In enumeration order, so an ease indexes its own row.
constexpr std::array<EaseEntry, 32> table{{
    {Ease::Unset, "Unset", Run<easing::quadraticOutEasing>},
    {Ease::Linear, "Linear", Run<easing::linearEasing>},
    {Ease::InSine, "InSine", Run<easing::sinusoidalInEasing>},
    {Ease::OutSine, "OutSine", Run<easing::sinusoidalOutEasing>},
    {Ease::InOutSine, "InOutSine", Run<easing::sinusoidalInOutEasing>},
    {Ease::InQuad, "InQuad", Run<easing::quadraticInEasing>},
    {Ease::OutQuad, "OutQuad", Run<easing::quadraticOutEasing>},
    {Ease::InOutQuad, "InOutQuad", Run<easing::quadraticInOutEasing>},
    {Ease::InCubic, "InCubic", Run<easing::cubicInEasing>},
    {Ease::OutCubic, "OutCubic", Run<easing::cubicOutEasing>},
    {Ease::InOutCubic, "InOutCubic", Run<easing::cubicInOutEasing>},
    {Ease::InQuart, "InQuart", Run<easing::quarticInEasing>},
    {Ease::OutQuart, "OutQuart", Run<easing::quarticOutEasing>},
    {Ease::InOutQuart, "InOutQuart", Run<easing::quarticInOutEasing>},
    {Ease::InQuint, "InQuint", Run<easing::quinticInEasing>},
    {Ease::OutQuint, "OutQuint", Run<easing::quinticOutEasing>},
    {Ease::InOutQuint, "InOutQuint", Run<easing::quinticInOutEasing>},
    {Ease::InExpo, "InExpo", Run<easing::exponentialInEasing>},
    {Ease::OutExpo, "OutExpo", Run<easing::exponentialOutEasing>},
    {Ease::InOutExpo, "InOutExpo", Run<easing::exponentialInOutEasing>},
    {Ease::InCirc, "InCirc", Run<easing::circularInEasing>},
    {Ease::OutCirc, "OutCirc", Run<easing::circularOutEasing>},
    {Ease::InOutCirc, "InOutCirc", Run<easing::circularInOutEasing>},
    {Ease::InElastic, "InElastic", Run<easing::elasticInEasing>},
    {Ease::OutElastic, "OutElastic", Run<easing::elasticOutEasing>},
    {Ease::InOutElastic, "InOutElastic", Run<easing::elasticInOutEasing>},
    {Ease::InBack, "InBack", Run<easing::backInEasing>},
    {Ease::OutBack, "OutBack", Run<easing::backOutEasing>},
    {Ease::InOutBack, "InOutBack", Run<easing::backInOutEasing>},
    {Ease::InBounce, "InBounce", Run<easing::bounceInEasing>},
    {Ease::OutBounce, "OutBounce", Run<easing::bounceOutEasing>},
    {Ease::InOutBounce, "InOutBounce", Run<easing::bounceInOutEasing>},
}};

// Ignores case for A to Z only and without the locale, so "outback" matches "OutBack". The length
// test comes first because the loop indexes both strings with one counter.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Content may store an ease as any int. A negative number turns into a huge index in the cast, so
// the single upper bound test catches it too, and both cases fall back to the Unset row, which
// runs the OutQuad curve.
const EaseEntry& Entry(Ease ease) {
    auto index = static_cast<size_t>(ease);
    return index < table.size() ? table[index] : table[0];
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The exponential forms miss their ends by 2^-10; pin both so tweens land exactly.
    if (t <= 0.f) return 0.f;
    // Times past the end give 1 for Back and Elastic too; their overshoot shows only strictly
    // between the ends.
    if (t >= 1.f) return 1.f;
    return Entry(ease).Fn(t);
}

// "Unset" is a row like the others, so it parses to Ease::Unset and not to nullopt.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (const EaseEntry& e : table)
        if (SameLetters(e.Name, name)) return e.Value;
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) { return Entry(ease).Name; }

}  // namespace engine
