#pragma once
#include <optional>
#include <string>

namespace engine::sdk {

// The analytics SDK's answer to its dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);

}  // namespace engine::sdk
