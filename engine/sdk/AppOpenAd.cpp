/*
 * Passes app-open loads to the shared NetworkAd loader, leaving the orientation unused.
 */
#include "engine/sdk/AppOpenAd.h"

namespace engine::sdk {

void AppOpenAd::Load(const std::string& adUnit, ScreenOrientation, NetworkAd::LoadCallback completion) {
    NetworkAd::Load("app-open", adUnit, std::move(completion));
}

}  // namespace engine::sdk
