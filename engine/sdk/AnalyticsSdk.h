#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/DependencyStatus.h"

namespace engine::sdk {

// Stand-in for an analytics SDK. Every logged event is appended to "analytics.jsonl" in the
// data folder. The dependency check answers after a delay with the status the settings name.
class AnalyticsSdk {
public:
    // The continuation runs on the main thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, long long value);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    static void Reset();
};

}  // namespace engine::sdk
