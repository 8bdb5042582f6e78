#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The usual easing set, numbered as the engines number it so content can store it as an int.
// Unset means the default ease (OutQuad).
enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
inline constexpr Ease Default = Ease::OutQuad;

// Progress t in [0, 1] to eased progress: exactly 0 at 0 and 1 at 1; Back and Elastic overshoot
// in between.
float Evaluate(Ease ease, float t);
// "OutBack" and so on (case does not matter); nullopt for a name that is not an ease.
std::optional<Ease> Parse(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace Easing

}  // namespace engine
