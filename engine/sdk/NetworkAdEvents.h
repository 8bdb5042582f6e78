#pragma once
#include "engine/sdk/AdNetworkError.h"
#include "engine/sdk/AdValue.h"
#include "engine/sdk/SdkEvent.h"

namespace engine::sdk {

// The events of one ad of the ad network (app-open or interstitial).
struct NetworkAdEvents {
    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdNetworkError> OnAdFullScreenContentFailed;
};

}  // namespace engine::sdk
