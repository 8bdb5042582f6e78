#pragma once
#include <string>

namespace engine::sdk {

// What the mediation SDK tells about one ad, with its events.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "REWARDED", "INTER", "BANNER", "MREC"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // US dollars, for revenue events
};

}  // namespace engine::sdk
