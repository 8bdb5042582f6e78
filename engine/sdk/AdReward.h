#pragma once
#include <string>

namespace engine::sdk {

// The reward a rewarded video grants once it has been watched.
struct AdReward {
    std::string Label = "reward";
    int Amount = 1;
};

}  // namespace engine::sdk
