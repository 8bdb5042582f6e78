#pragma once
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {

// The stand-ins as a whole.
class Sdk {
public:
    // Makes `settings` the current ones and starts the stand-ins' clock.
    static void Configure(const SdkSettings& settings);
    // Tests: every stand-in back to its first state, with `settings`.
    static void ResetForTests(const SdkSettings& settings = {});
};

}  // namespace engine::sdk
