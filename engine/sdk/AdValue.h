#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

// What an impression of the ad network earned, in millionths of the currency unit.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
};

}  // namespace engine::sdk
