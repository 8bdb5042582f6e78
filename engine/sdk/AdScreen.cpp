#include "engine/sdk/AdScreen.h"

namespace engine::sdk {

// TODO(impl) backed by the ad stand-ins.
std::optional<AdCard> AdScreen::Current() { return std::nullopt; }
void AdScreen::Close() {}

}  // namespace engine::sdk
