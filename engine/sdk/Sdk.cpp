#include "engine/sdk/Sdk.h"

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AdNetworkSdk.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameServicesSdk.h"
#include "engine/sdk/detail/JsonLineLog.h"
#include "engine/sdk/MessagingSdk.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkTestControl.h"
#include "engine/sdk/StoreReview.h"

namespace engine::sdk {

void Sdk::Configure(const SdkSettings& settings) {
    SdkSettings::Current() = settings;
    // Comes after the settings are stored, because Reset seeds the fill draws from the current
    // ones.
    SdkScheduler::Reset();
    SdkScheduler::EnsureRunning();
}

// Configure runs last: it drops the tasks still queued from before and seeds the draws from the
// new settings.
void Sdk::ResetForTests(const SdkSettings& settings) {
    SdkTestControl::Get().Clear();
    JsonLineLog::ClearMemory();
    AdScreen::Reset();
    AdMediationSdk::Reset();
    AdNetworkSdk::Reset();
    AnalyticsSdk::Reset();
    MessagingSdk::Reset();
    AttributionSdk::Reset();
    StoreReview::Reset();
    GameServicesSdk::Reset();
    Configure(settings);
}

}  // namespace engine::sdk
