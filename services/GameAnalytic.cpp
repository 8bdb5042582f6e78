/*
 * Turns game moments into analytics events through two paths: Send goes straight to the SDK, while
 * SendWhenReady first tests the flag raised by AnalyticsExecute. Play results and ratings take the
 * first path, ad events named "i_" the second. Both end in SdkGuard, so an SDK exception is logged
 * and never reaches the caller.
 */
#include "services/GameAnalytic.h"

#include <string>

#include "engine/sdk/AnalyticsSdk.h"
#include "game/GameContext.h"
#include "services/AnalyticsExecute.h"
#include "services/SdkGuard.h"

namespace {

void Send(const std::string& name) {
    // Capturing name by reference is fine because Run calls the lambda before it returns.
    SdkGuard::Run("Analytics event failed", [&] { engine::sdk::AnalyticsSdk::LogEvent(name); });
}

// "i_" events are dropped until the analytics start-up has finished.
void SendWhenReady(const std::string& name) {
    if (AnalyticsExecute::isAnalyticsInitialized) Send(name);
}

// The id becomes part of the event name: with PlayId 7, "Play_" gives "Play_7".
std::string WithPlayId(const char* prefix) { return prefix + std::to_string(GameContext::PlayId); }

}  // namespace

void GameAnalytic::Play() { Send(WithPlayId("Play_")); }
void GameAnalytic::Win() { Send(WithPlayId("Win_")); }
void GameAnalytic::Lose() { Send(WithPlayId("Lose_")); }
// The id comes from the caller here, not from GameContext.
void GameAnalytic::Die(int playId) { Send("Die_" + std::to_string(playId)); }
void GameAnalytic::TimeUp() { Send(WithPlayId("TimeUp_")); }

void GameAnalytic::WatchAds(int id) {
    // Here the id travels as a parameter, so the event name stays the same for every reward.
    SdkGuard::Run("Analytics event failed", [id] { engine::sdk::AnalyticsSdk::LogEvent("WatchAds", "AdsSuccess", id); });
}

void GameAnalytic::InterAds() { SendWhenReady("i_inter"); }
void GameAnalytic::InterShowError() { SendWhenReady("i_inter_error"); }
void GameAnalytic::InterRewardAds() { SendWhenReady("i_inter_reward"); }
void GameAnalytic::RewardAds() { SendWhenReady("i_reward"); }
void GameAnalytic::OpenAds() { SendWhenReady("i_open_ads"); }
void GameAnalytic::InterLoadError() { SendWhenReady("i_inter_load_error"); }
void GameAnalytic::BannerAds() { SendWhenReady("i_banner"); }

void GameAnalytic::RewardBackFillAds(int level) {
    switch (level) {
        case 0: SendWhenReady("i_reward_bf"); break;
        case 1: SendWhenReady("i_reward_bf_m"); break;
        case 2: SendWhenReady("i_reward_bf_ap"); break;
        // Levels other than 0, 1 and 2 send nothing.
        default: break;
    }
}

void GameAnalytic::AdsBackFillInter() { SendWhenReady("i_back_fill"); }
void GameAnalytic::AdsBackFillInter_Medium() { SendWhenReady("i_back_fill_m"); }
void GameAnalytic::AdsBackFillInter_AllPrice() { SendWhenReady("i_back_fill_ap"); }
void GameAnalytic::Rate5() { Send("rate_5"); }
void GameAnalytic::RateSmall() { Send("rate_small"); }
