#pragma once
#include <string>

#include "engine/sdk/NetworkAd.h"

namespace engine::sdk {

// App-open ads of the ad network. Loaded ads do not expire by themselves: the game decides.
class AppOpenAd {
public:
    static void Load(const std::string& adUnit, ScreenOrientation orientation, NetworkAd::LoadCallback completion);
};

}  // namespace engine::sdk
