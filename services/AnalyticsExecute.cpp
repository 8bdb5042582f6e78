/*
 * Brings up analytics and messaging in stages. Awake creates the remote data holder and starts an
 * asynchronous dependency check; an Available result leads to InitializeAnalytics, which turns on
 * collection, subscribes to messages and tokens, and raises the static flag that GameAnalytic
 * reads. The start-up stages run inside SdkGuard, so an exception ends that stage with a log
 * entry.
 */
#include "services/AnalyticsExecute.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MessagingSdk.h"
#include "services/MainThreadRelay.h"
#include "services/SdkGuard.h"

REGISTER_COMPONENT(AnalyticsExecute);

using engine::sdk::DependencyStatus;

void AnalyticsExecute::Awake() {
    MonoBase::Awake();
    SdkGuard::Run("Remote data", [] { RemoteData = std::make_unique<::RemoteData>(); });
    // The check may answer after this component is gone, so the callback tests a Ref instead of
    // capturing this.
    engine::Ref<AnalyticsExecute> self(this);
    SdkGuard::Run("Analytics dependency check failed", [self] {
        engine::sdk::AnalyticsSdk::CheckAndFixDependenciesAsync([self](DependencyStatus status) {
            if (AnalyticsExecute* me = self.Get()) me->OnDependencyStatus(status);
        });
    });
}

void AnalyticsExecute::OnDestroy() {
    for (int id : _messagingSubscriptions) {
        engine::sdk::MessagingSdk::MessageReceived().Remove(id);
        engine::sdk::MessagingSdk::TokenReceived().Remove(id);
    }
    _messagingSubscriptions.clear();
}

void AnalyticsExecute::OnDependencyStatus(DependencyStatus status) {
    // Stored before the branch so that Status() also gives the reason for a refusal; until the
    // check answers it reads UnavailableOther.
    _dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeAnalytics();
    } else {
        engine::Log::Error("Could not resolve all analytics dependencies: ", engine::sdk::DependencyStatusName(status));
    }
}

void AnalyticsExecute::InitializeAnalytics() {
    // Any failure here leaves the flag down: the "i_" events then stay off for the run.
    SdkGuard::Run("Analytics start-up failed", [this] {
        engine::Log::Info("Enabling data collection.");
        engine::sdk::AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
        engine::Log::Info("Messaging initialized.");
        engine::Ref<AnalyticsExecute> self(this);
        _messagingSubscriptions.push_back(engine::sdk::MessagingSdk::MessageReceived().Add(
            MainThreadRelay::Wrap([self](const void* sender, std::string message) {
                if (AnalyticsExecute* me = self.Get()) me->OnMessageReceived(sender, message);
            })));
        _messagingSubscriptions.push_back(engine::sdk::MessagingSdk::TokenReceived().Add(
            MainThreadRelay::Wrap([self](const void* sender, std::string token) {
                if (AnalyticsExecute* me = self.Get()) me->OnTokenReceived(sender, token);
            })));
        // Must stay the last step: an exception above leaves the lambda before reaching it.
        // Handlers added before such a failure remain subscribed.
        isAnalyticsInitialized = true;
    });
}

void AnalyticsExecute::OnMessageReceived(const void*, const std::string&) {}
void AnalyticsExecute::OnTokenReceived(const void*, const std::string&) {}
