#pragma once
#include <functional>
#include <string>

#include "framework/SingletonGame.h"
#include "game/GameAction.h"

// The one door to advertising: screens ask for a rewarded video (with a reward id and a
// callback) or for a break interstitial; everything else is start-up, retries and reporting.
class AdsManager : public SingletonGame<AdsManager> {
public:
    bool IsOff = false;
    std::string AdRewardId;
    std::string AdInterId;
    std::string AdBannerId;
    std::string AdMRecId;  // empty switches the medium rectangle off

    std::function<void(int)> RewardCallback;
    std::function<void(int)> RewardFailedCallback;
    GameAction<bool> AdsShowCallback;
    GameAction<bool> AdsInterShowCallback;

    void ShowRewardVideo(int id, std::function<void(int)> success);
    void ShowInter();
    bool IsVideoAvailable();
    bool IsInterAvailable();
};
