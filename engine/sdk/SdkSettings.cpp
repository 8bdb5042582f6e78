/*
 * Builds settings from JSON text: Parse starts from the defaults and overwrites a field only when
 * its key is present and its value valid, so a partial file is enough. LoadFile fetches the text
 * and passes its path on as the origin named in errors. Neither touches Current; the caller
 * decides when the result takes effect.
 */
#include "engine/sdk/SdkSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/DependencyStatus.h"

namespace engine::sdk {
namespace {

using nlohmann::json;

// Holds references, so it must not outlive the root and origin it was made from.
struct Reader {
    const json& Root;
    const std::string& Origin;

    const json* Find(const char* key) const {
        auto it = Root.find(key);
        return it == Root.end() ? nullptr : &*it;
    }
    // Names the key but not the value, which keeps keys and ad unit ids out of the log.
    void Bad(const char* key, const char* expected) const {
        Log::Error(Origin, ": \"", key, "\" must be ", expected, "; its default is used");
    }
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Bad(key, "true or false");
        }
    }
    void Number(const char* key, double& out, double min, double max) const {
        if (const json* v = Find(key)) {
            // Both bounds are allowed, and whole numbers count too: for "fill", 1 is taken and 1.2
            // is refused.
            if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max) out = v->get<double>();
            else Bad(key, (min == 0 && max == 1) ? "a number from 0 to 1" : "a number of seconds, 0 or more");
        }
    }
    void Unsigned(const char* key, unsigned& out) const {
        if (const json* v = Find(key)) {
            // Refuses -1 and 2.0. The range is checked in 64 bits before narrowing, as 4294967296
            // would otherwise wrap to 0.
            if (v->is_number_unsigned() && v->get<unsigned long long>() <= 0xffffffffULL) out = v->get<unsigned>();
            else Bad(key, "a whole number from 0 to 4294967295");
        }
    }
    void String(const char* key, std::string& out) const {
        if (const json* v = Find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else Bad(key, "a string");
        }
    }
};

// Still a bound: 2e9 is refused.
constexpr double NoLimit = 1e9;

}  // namespace

// Code that reads this inside a delayed task sees the settings of that moment, not those at the
// time of the request.
SdkSettings& SdkSettings::Current() {
    static SdkSettings current;
    return current;
}

SdkSettings SdkSettings::Parse(const std::string& text, const std::string& origin) {
    SdkSettings s;
    // With exceptions off, broken text comes back as a discarded value, which the next check
    // catches together with valid JSON that is no object, such as an array.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(origin, ": not a JSON object; the SDK stand-ins use their defaults");
        return s;
    }
    Reader r{root, origin};
    r.Bool("adsOff", s.AdsOff);
    r.Number("fill", s.Fill, 0, 1);
    r.Unsigned("seed", s.Seed);
    r.Number("initDelay", s.InitDelay, 0, NoLimit);
    r.Number("loadDelay", s.LoadDelay, 0, NoLimit);
    r.Number("adLength", s.AdLength, 0, NoLimit);
    r.Bool("earlyClose", s.EarlyClose);
    r.Number("revenue", s.Revenue, 0, NoLimit);
    r.Number("bannerRevenue", s.BannerRevenue, 0, NoLimit);
    r.Bool("backgroundCallbacks", s.BackgroundCallbacks);
    r.String("mediationPlatform", s.MediationPlatform);
    r.String("networkName", s.NetworkName);
    r.String("mediationSdkKey", s.MediationSdkKey);
    r.String("rewardAdUnit", s.RewardAdUnit);
    r.String("interAdUnit", s.InterAdUnit);
    r.String("bannerAdUnit", s.BannerAdUnit);
    r.String("mrecAdUnit", s.MRecAdUnit);
    r.String("appOpenAdUnit", s.AppOpenAdUnit);
    r.String("backfillInterAdUnit", s.BackfillInterAdUnit);
    r.String("attributionDevKey", s.AttributionDevKey);
    // Read into a copy first, so an unknown name never reaches the settings. A value of the wrong
    // type leaves the default in the copy, which then passes the check.
    std::string dependency = s.AnalyticsDependency;
    r.String("analyticsDependency", dependency);
    if (ParseDependencyStatus(dependency)) s.AnalyticsDependency = dependency;
    else Log::Error(origin, ": \"analyticsDependency\" names no dependency status; its default is used");
    r.Number("analyticsCheckDelay", s.AnalyticsCheckDelay, 0, NoLimit);
    r.Bool("reviewAvailable", s.ReviewAvailable);
    r.Number("reviewDelay", s.ReviewDelay, 0, NoLimit);
    r.Bool("gameServicesSignIn", s.GameServicesSignIn);
    r.Number("signInDelay", s.SignInDelay, 0, NoLimit);
    return s;
}

SdkSettings SdkSettings::LoadFile(const std::string& path) {
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it then counts as a missing file,
    // without a log entry.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path, ": cannot be read; the SDK stand-ins use their defaults");
        return {};
    }
    std::ostringstream text;
    // An empty file ends up as empty text, which Parse reports as not JSON.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace engine::sdk
