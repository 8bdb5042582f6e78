/*
 * Converts parameter types to and from the names used in content. Matching is exact and
 * case-sensitive, and an unknown name gives nullopt for the caller to handle.
 */
#include "engine/animation/AnimatorParameter.h"

namespace engine {

std::optional<AnimatorParameterType> AnimatorParameter::ParseType(std::string_view name) {
    if (name == "Float") return AnimatorParameterType::Float;
    if (name == "Int") return AnimatorParameterType::Int;
    if (name == "Bool") return AnimatorParameterType::Bool;
    if (name == "Trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

const char* AnimatorParameter::TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "?";
}

}  // namespace engine
