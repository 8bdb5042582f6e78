/*
 * Translates between DependencyStatus values and their names through one shared table, searched
 * row by row in both directions, so a name written by one function reads back to the same status
 * in the other.
 */
#include "engine/sdk/DependencyStatus.h"

#include <array>
#include <utility>

namespace engine::sdk {
namespace {
// The size must match the rows: a row left unfilled would hold a null name, which
// ParseDependencyStatus would compare with a string.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> Names{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (auto& [s, name] : Names)
        if (s == status) return name;
    // Reached only by a value outside the table, such as a cast integer.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name) {
    for (auto& [s, n] : Names)
        if (name == n) return s;
    // Matching is exact, so "available" gives no status.
    return std::nullopt;
}

}  // namespace engine::sdk
