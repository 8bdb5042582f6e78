#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/FieldType.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 0,
                                             Int = 1,
                                             Bool = 2,
                                             Trigger = 3 };

// A declared animator parameter. Content writes the type by name ("Float", "Int", "Bool",
// "Trigger"); Default is the starting value (non-zero is true for a Bool, rounded for an Int).
struct AnimatorParameter {
    std::string Name;
    std::string Type = "Float";
    float Default = 0;

    static std::optional<AnimatorParameterType> ParseType(std::string_view name);
    static const char* TypeName(AnimatorParameterType type);

    static void Reflect(StructFields<AnimatorParameter>& f) {
        f.Field("Name", &AnimatorParameter::Name)
            .Field("Type", &AnimatorParameter::Type)
            .Field("Default", &AnimatorParameter::Default);
    }
};

}  // namespace engine
