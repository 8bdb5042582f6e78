/*
 * Records attribution events and ad revenue through JsonLineLog, both in the attribution file. The
 * expected order is StartAdRevenue and InitSdk, then StartSdk, then events, but the flags behind
 * it only lead to warnings: a call out of order still goes through.
 */
#include "engine/sdk/AttributionSdk.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/detail/JsonLineLog.h"
#include "engine/sdk/SdkTestControl.h"

namespace engine::sdk {
namespace {
bool revenueModule = false;
bool initialised = false;
bool started = false;

// Comes first in each call that can fail, so a forced failure changes no flag and writes nothing.
void Check() {
    if (SdkTestControl::Get().ThrowOnAttribution) throw std::runtime_error("attribution SDK failure");
}
}  // namespace

void AttributionSdk::StartAdRevenue() {
    Check();
    revenueModule = true;
}

void AttributionSdk::InitSdk(const std::string& devKey, const std::string&) {
    Check();
    if (devKey.empty()) Log::Warning("Attribution: no developer key set; events are only written locally");
    initialised = true;
}

void AttributionSdk::StartSdk() {
    Check();
    if (!initialised) Log::Warning("Attribution: started before it was initialised");
    started = true;
}

bool AttributionSdk::IsStarted() { return started; }

void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    Check();
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The map is sorted by key, so the parameters come out alphabetically, whatever order the
    // caller added them in.
    for (const auto& [k, v] : values) params[k] = v;
    JsonLineLog::Append(JsonLineLog::AttributionFile, name, params);
}

void AttributionSdk::LogAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& additional) {
    Check();
    if (!revenueModule) Log::Warning("Attribution: ad revenue logged before the ad-revenue module started");
    nlohmann::ordered_json params;
    params["monetization_network"] = data.MonetizationNetwork;
    params["mediation_network"] = data.MediationNetwork;
    params["currency"] = data.CurrencyIsoCode;
    params["revenue"] = data.EventRevenue;
    // Kept in an object of its own, so a caller's key such as "revenue" cannot overwrite the field
    // above.
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [k, v] : additional) extra[k] = v;
    params["additional"] = extra;
    JsonLineLog::Append(JsonLineLog::AttributionFile, "ad_revenue", params);
}

void AttributionSdk::Reset() {
    revenueModule = false;
    initialised = false;
    started = false;
}

}  // namespace engine::sdk
