/*
 * Writes analytics events as JSON through JsonLineLog and answers the dependency check after a
 * delay. All LogEvent overloads build a parameter object and end in Write. The collection flag is
 * only stored and reported back; Write does not look at it.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/sdk/detail/JsonLineLog.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SdkTestControl.h"

namespace engine::sdk {
namespace {
bool collectionEnabled = false;
int generation = 0;

// Throws before anything is appended, so a forced failure leaves no entry for the event.
void Write(const std::string& name, const nlohmann::ordered_json& params) {
    if (SdkTestControl::Get().ThrowOnAnalytics) throw std::runtime_error("analytics SDK failure");
    JsonLineLog::Append(JsonLineLog::AnalyticsFile, name, params);
}
}  // namespace

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    const SdkSettings& s = SdkSettings::Current();
    // The status is fixed at the time of the call, and a settings text that does not parse counts
    // as UnavailableOther.
    DependencyStatus status = ParseDependencyStatus(s.AnalyticsDependency).value_or(DependencyStatus::UnavailableOther);
    int asked = generation;
    SdkScheduler::After(s.AnalyticsCheckDelay, [asked, status, continuation = std::move(continuation)] {
        if (asked == generation && continuation) continuation(status);
    });
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    if (SdkTestControl::Get().ThrowOnAnalytics) throw std::runtime_error("analytics SDK failure");
    collectionEnabled = enabled;
}

bool AnalyticsSdk::IsCollectionEnabled() { return collectionEnabled; }

void AnalyticsSdk::LogEvent(const std::string& name) { Write(name, nlohmann::ordered_json::object()); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName, long long value) {
    nlohmann::ordered_json params;
    params[parameterName] = value;
    Write(name, params);
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object because a default value is null, which an empty list would leave in
    // place. A repeated name keeps its last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.Name] = v; }, p.Value);
    Write(name, params);
}

void AnalyticsSdk::Reset() {
    collectionEnabled = false;
    ++generation;
}

}  // namespace engine::sdk
