#pragma once
#include <string>
#include <variant>

namespace engine::sdk {

// One named parameter of an analytics event.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, double, long long> Value;
};

}  // namespace engine::sdk
