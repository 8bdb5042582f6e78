#pragma once
#include <deque>

namespace engine::sdk {

// What tests script on the stand-ins beyond their settings.
struct SdkTestControl {
    std::deque<bool> FillResults;     // the next loads' fill draws, in order
    int FailNextShows = 0;            // that many shows fail to display
    bool RewardAfterHidden = false;   // rewarded videos report the reward after hiding
    bool ThrowOnAnalytics = false;    // the analytics SDK throws on every call
    bool ThrowOnAttribution = false;  // the attribution SDK throws on every call

    static SdkTestControl& Get();
    void Clear() { *this = SdkTestControl{}; }
};

}  // namespace engine::sdk
