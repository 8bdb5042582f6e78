#pragma once
#include <string>

#include "engine/sdk/SdkSettings.h"

// What every ad service reads from the SDK settings at start: the switch that turns all ads
// off, and the ad unit ids that a scene leaves empty.
class AdSettings {
public:
    static bool IsOff(bool componentIsOff) { return componentIsOff || engine::sdk::SdkSettings::Current().AdsOff; }
    static void FillUnit(std::string& unit, const std::string& fromSettings) {
        if (unit.empty()) unit = fromSettings;
    }
    static const engine::sdk::SdkSettings& Current() { return engine::sdk::SdkSettings::Current(); }
};
