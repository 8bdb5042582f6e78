/*
 * Starts attribution from Start: the key is settled first because InitSdk reads it, then come ad
 * revenue, init and start. An exception in one call skips those after it.
 */
#include "services/AttributionManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkSettings.h"
#include "services/SdkGuard.h"

REGISTER_COMPONENT(AttributionManager, [](auto& f) {
    f.Field("Key", &AttributionManager::Key);
    f.Field("IOSAppID", &AttributionManager::IOSAppID);
});

void AttributionManager::Start() {
    if (Key.empty()) Key = engine::sdk::SdkSettings::Current().AttributionDevKey;
    SdkGuard::Run("Attribution start-up failed", [this] {
        engine::sdk::AttributionSdk::StartAdRevenue();
        engine::sdk::AttributionSdk::InitSdk(Key, "");
        engine::sdk::AttributionSdk::StartSdk();
    });
}
