#pragma once
#include <map>
#include <string>

namespace engine::sdk {

// Stand-in for an attribution SDK with its ad-revenue module. Events and revenue reports are
// appended to "attribution.jsonl" in the data folder; the developer key is never written.
class AttributionSdk {
public:
    struct AdRevenueData {
        std::string MonetizationNetwork;
        std::string MediationNetwork;
        std::string CurrencyIsoCode = "USD";
        double EventRevenue = 0;
    };

    static void StartAdRevenue();
    static void InitSdk(const std::string& devKey, const std::string& appId);
    static void StartSdk();
    static bool IsStarted();

    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    static void LogAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& additionalParameters);

    static void Reset();
};

}  // namespace engine::sdk
