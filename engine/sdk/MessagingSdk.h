#pragma once
#include <string>

#include "engine/sdk/SdkEvent.h"

namespace engine::sdk {

// Stand-in for the messaging SDK that comes with analytics: two events, nothing else.
class MessagingSdk {
public:
    static SdkEvent<const void*, std::string>& MessageReceived();  // sender, message
    static SdkEvent<const void*, std::string>& TokenReceived();    // sender, token
    static void Reset();
};

}  // namespace engine::sdk
