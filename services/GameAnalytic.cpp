#include "services/GameAnalytic.h"

// TODO(impl) every event through the analytics stand-in.
void GameAnalytic::Play() {}
void GameAnalytic::Win() {}
void GameAnalytic::Lose() {}
void GameAnalytic::Die(int) {}
void GameAnalytic::TimeUp() {}
void GameAnalytic::WatchAds(int) {}
void GameAnalytic::InterAds() {}
void GameAnalytic::InterShowError() {}
void GameAnalytic::InterRewardAds() {}
void GameAnalytic::RewardAds() {}
void GameAnalytic::OpenAds() {}
void GameAnalytic::InterLoadError() {}
void GameAnalytic::BannerAds() {}
void GameAnalytic::RewardBackFillAds(int) {}
void GameAnalytic::AdsBackFillInter() {}
void GameAnalytic::AdsBackFillInter_Medium() {}
void GameAnalytic::AdsBackFillInter_AllPrice() {}
void GameAnalytic::Rate5() {}
void GameAnalytic::RateSmall() {}
