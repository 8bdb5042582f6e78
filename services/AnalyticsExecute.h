#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/DependencyStatus.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"
#include "services/RemoteData.h"

// Starts the analytics and messaging SDK and tells the game when it is ready; events whose
// names begin with "i_" wait for that moment.
class AnalyticsExecute : public SingletonGame<AnalyticsExecute> {
public:
    static inline bool isAnalyticsInitialized = false;
    static inline std::unique_ptr<::RemoteData> RemoteData;

    GameAction<int> OnTimeCappingInter;

    void Awake() override;
    void OnDestroy() override;
    virtual void OnMessageReceived(const void* sender, const std::string& message);
    virtual void OnTokenReceived(const void* sender, const std::string& token);

    engine::sdk::DependencyStatus Status() const { return _dependencyStatus; }

private:
    engine::sdk::DependencyStatus _dependencyStatus = engine::sdk::DependencyStatus::UnavailableOther;
    std::vector<int> _messagingSubscriptions;

    void OnDependencyStatus(engine::sdk::DependencyStatus status);
    void InitializeAnalytics();
};
