#pragma once
#include <functional>

namespace engine::sdk {

// Stand-in for the platform's game services: sign-in succeeds or fails by the settings.
class GameServicesSdk {
public:
    static void Authenticate(std::function<void(bool signedIn)> done);
    static bool IsAuthenticated();
    static void Reset();
};

}  // namespace engine::sdk
