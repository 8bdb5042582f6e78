#pragma once
#include <string>

#include "engine/sdk/AdErrorInfo.h"
#include "engine/sdk/AdInfo.h"
#include "engine/sdk/SdkEvent.h"

namespace engine::sdk {

// The events of an ad view of the mediation SDK (banner, medium rectangle).
struct ViewAdEvents {
    SdkEvent<std::string, AdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, AdErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdClickedEvent;
    SdkEvent<std::string, AdInfo> OnAdExpandedEvent;
    SdkEvent<std::string, AdInfo> OnAdCollapsedEvent;
    SdkEvent<std::string, AdInfo> OnAdRevenuePaidEvent;

    void Clear() {
        OnAdLoadedEvent.Clear();
        OnAdLoadFailedEvent.Clear();
        OnAdClickedEvent.Clear();
        OnAdExpandedEvent.Clear();
        OnAdCollapsedEvent.Clear();
        OnAdRevenuePaidEvent.Clear();
    }
};

}  // namespace engine::sdk
