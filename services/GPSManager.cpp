/*
 * Registers the component with its three fields and passes a sign-in request to the game services
 * SDK; the public leaderboard, achievement and score calls have empty bodies.
 */
#include "services/GPSManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/GameServicesSdk.h"

REGISTER_COMPONENT(GPSManager, [](auto& f) {
    f.Field("IsActive", &GPSManager::IsActive);
    f.Field("IsAuthenticate", &GPSManager::IsAuthenticate);
    f.Field("LeaderBoards", &GPSManager::LeaderBoards);
});

void GPSManager::AuthenticateAndShowLeaderBoard() {}
void GPSManager::ShowLeaderBoard(const std::string&) {}
void GPSManager::ShowAllLeaderBoard() {}
void GPSManager::UnLockAchievement(const std::string&, std::function<void()>) {}
void GPSManager::ShowAchievementUI() {}
void GPSManager::PutScore(long, const std::string&) {}
void GPSManager::PutLevel() {}

void GPSManager::Authenticate(std::function<void()> callback) {
    engine::sdk::GameServicesSdk::Authenticate([callback = std::move(callback)](bool signedIn) {
        // A refused sign-in passes silently. The callback is tested because calling an empty
        // std::function throws.
        if (signedIn && callback) callback();
    });
}
