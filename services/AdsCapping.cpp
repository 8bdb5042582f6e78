#include "services/AdsCapping.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsExecute.h"

REGISTER_COMPONENT(AdsCapping, [](auto& f) {
    f.Field("Time", &AdsCapping::Time);
    f.Field("IsIgnore", &AdsCapping::IsIgnore);
    f.Field("IsRemote", &AdsCapping::IsRemote);
    f.Field("IsCappingWhenStart", &AdsCapping::IsCappingWhenStart);
});

namespace {
constexpr const char* CappingRoutineName = "CappingRoutine";
}

void AdsCapping::Start() {
    IsCanShowInter = true;
    if (IsRemote) {
        engine::Ref<AdsCapping> self(this);
        _remoteSubscription = AnalyticsExecute::Instance()->OnTimeCappingInter.AddListener([self](int seconds) {
            if (AdsCapping* me = self.Get()) me->Time = seconds;
        });
    }
    if (IsCappingWhenStart) {
        Capping();
        // The capping lives as long as the run, so each scene the player enters starts the
        // interval again; an interval already running is only ever lengthened.
        engine::Ref<AdsCapping> self(this);
        engine::SceneManager::AddSceneLoadedListener([self](const engine::Scene&) {
            if (AdsCapping* me = self.Get()) me->Capping();
        });
    }
}

void AdsCapping::OnDestroy() {
    if (_remoteSubscription && AnalyticsExecute::HasInstance())
        AnalyticsExecute::Instance()->OnTimeCappingInter.RemoveListener(_remoteSubscription);
}

void AdsCapping::Capping() {
    if (IsIgnore) return;
    IsCanShowInter = false;
    StopCoroutine(CappingRoutineName);
    StartCoroutine(CappingRoutineName, CappingRoutine());
}

void AdsCapping::ResetCapping() {
    StopCoroutine(CappingRoutineName);
    IsCanShowInter = true;
}

engine::Routine AdsCapping::CappingRoutine() {
    // Real seconds: a paused match (time scale 0) must not hold the permission back for ever.
    co_await engine::WaitForSecondsRealtime{static_cast<float>(Time)};
    IsCanShowInter = true;
}
