#pragma once
#include <string>

namespace engine::sdk {

// How the outside-SDK stand-ins behave, and the keys and ad unit ids the game hands them.
// Read from "sdk.json" in the data folder at start; command-line flags override single values.
struct SdkSettings {
    static constexpr const char* FileName = "sdk.json";

    // Ads
    bool AdsOff = false;               // the game starts no ad SDK
    double Fill = 1.0;                 // chance that a load succeeds, 0..1
    unsigned Seed = 1;                 // fill draws are deterministic per seed
    double InitDelay = 0.5;            // seconds until an SDK reports it is initialised
    double LoadDelay = 1.0;            // seconds until a load answers
    double AdLength = 5.0;             // seconds a full-screen ad plays
    bool EarlyClose = false;           // the close button is live from the start (early close pays nothing)
    double Revenue = 0.01;             // US dollars per full-screen impression
    double BannerRevenue = 0.0005;     // per banner or medium-rectangle impression
    bool BackgroundCallbacks = false;  // events arrive from another thread
    std::string MediationPlatform = "AdMediation";
    std::string NetworkName = "StandInNetwork";

    // Keys and ad unit identifiers (never logged)
    std::string MediationSdkKey;
    std::string RewardAdUnit;
    std::string InterAdUnit;
    std::string BannerAdUnit;
    std::string MRecAdUnit;
    std::string AppOpenAdUnit;
    std::string BackfillInterAdUnit;
    std::string AttributionDevKey;

    // Analytics, review, game services
    std::string AnalyticsDependency = "Available";  // a DependencyStatus name
    double AnalyticsCheckDelay = 0.5;
    bool ReviewAvailable = true;
    double ReviewDelay = 0.5;
    bool GameServicesSignIn = true;
    double SignInDelay = 0.5;

    // Reads `path`. A missing file gives the defaults; a broken one gives the defaults with an
    // error in the log (the file is left as it is); a bad value keeps that value's default.
    static SdkSettings LoadFile(const std::string& path);
    static SdkSettings Parse(const std::string& text, const std::string& origin);

    // The settings the stand-ins read now.
    static SdkSettings& Current();
};

}  // namespace engine::sdk
