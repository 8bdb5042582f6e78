#pragma once
#include <functional>

#include "engine/sdk/AppState.h"
#include "engine/sdk/SdkEvent.h"

namespace engine::sdk {

// Stand-in for the second ad network: initialisation and the application-state event, which
// it sends from another thread (the game hands it to the main thread itself).
class AdNetworkSdk {
public:
    static void Initialize(std::function<void()> done);
    static bool IsInitialized();
    static SdkEvent<AppState>& AppStateChanged();

    // Tests: how many ads of each kind were asked for, and a state change as the platform sends it.
    static int LoadRequestCount();
    static void RaiseAppState(AppState state);
    static void Reset();

    // Internal: counts a load request.
    static int NextAdId();
};

}  // namespace engine::sdk
