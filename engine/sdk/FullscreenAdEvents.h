/*
 * Groups the events of one ad format so that subscribers and the raising code share one object.
 * Each event passes a string first and then its details.
 */
#pragma once
#include <string>

#include "engine/sdk/AdErrorInfo.h"
#include "engine/sdk/AdInfo.h"
#include "engine/sdk/AdReward.h"
#include "engine/sdk/SdkEvent.h"

namespace engine::sdk {

// The events of one full-screen format of the mediation SDK (rewarded videos, interstitials).
struct FullscreenAdEvents {
    SdkEvent<std::string, AdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, AdErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdDisplayedEvent;
    SdkEvent<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdClickedEvent;
    SdkEvent<std::string, AdInfo> OnAdHiddenEvent;
    SdkEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
    SdkEvent<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;  // rewarded videos only

    // Drops the handlers but keeps each event's id counter running, so an id from before can't
    // remove a later handler. An event added to the struct needs its line here too.
    void Clear() {
        OnAdLoadedEvent.Clear();
        OnAdLoadFailedEvent.Clear();
        OnAdDisplayedEvent.Clear();
        OnAdDisplayFailedEvent.Clear();
        OnAdClickedEvent.Clear();
        OnAdHiddenEvent.Clear();
        OnAdRevenuePaidEvent.Clear();
        OnAdReceivedRewardEvent.Clear();
    }
};

}  // namespace engine::sdk
