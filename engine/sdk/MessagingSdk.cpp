/*
 * Keeps both events for the whole program; callers get references to them, and Reset drops the
 * handlers while those references stay valid.
 */
#include "engine/sdk/MessagingSdk.h"

namespace engine::sdk {
namespace {
SdkEvent<const void*, std::string> messageReceived;
SdkEvent<const void*, std::string> tokenReceived;
}  // namespace

SdkEvent<const void*, std::string>& MessagingSdk::MessageReceived() { return messageReceived; }
SdkEvent<const void*, std::string>& MessagingSdk::TokenReceived() { return tokenReceived; }

void MessagingSdk::Reset() {
    messageReceived.Clear();
    tokenReceived.Clear();
}

}  // namespace engine::sdk
