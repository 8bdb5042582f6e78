/*
 * Loads through NetworkAd with the kind fixed, so only the completion reports the outcome.
 */
#include "engine/sdk/InterstitialAd.h"

namespace engine::sdk {

void InterstitialAd::Load(const std::string& adUnit, NetworkAd::LoadCallback completion) {
    NetworkAd::Load("interstitial", adUnit, std::move(completion));
}

}  // namespace engine::sdk
