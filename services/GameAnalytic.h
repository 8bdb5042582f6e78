#pragma once

// The game's whole analytics vocabulary: each call sends one event with a fixed name. Events
// whose names begin with "i_" are dropped until the analytics start-up has finished.
class GameAnalytic {
public:
    static void Play();
    static void Win();
    static void Lose();
    static void Die(int playId);
    static void TimeUp();
    static void WatchAds(int id);
    static void InterAds();
    static void InterShowError();
    static void InterRewardAds();
    static void RewardAds();
    static void OpenAds();
    static void InterLoadError();
    static void BannerAds();
    static void RewardBackFillAds(int level);
    static void AdsBackFillInter();
    static void AdsBackFillInter_Medium();
    static void AdsBackFillInter_AllPrice();
    static void Rate5();
    static void RateSmall();
};
