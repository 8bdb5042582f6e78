#pragma once
#include <string>

namespace engine::sdk {

// A failed load or show of the ad network.
struct AdNetworkError {
    int Code = 0;
    std::string Message;
    std::string ToString() const { return "Code: " + std::to_string(Code) + ", Message: " + Message; }
};

}  // namespace engine::sdk
