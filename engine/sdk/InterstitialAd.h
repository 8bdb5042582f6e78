#pragma once
#include <string>

#include "engine/sdk/NetworkAd.h"

namespace engine::sdk {

// Interstitials of the ad network.
class InterstitialAd {
public:
    static void Load(const std::string& adUnit, NetworkAd::LoadCallback completion);
};

}  // namespace engine::sdk
