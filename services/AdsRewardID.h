#pragma once

// Reward ids travel with a rewarded-video request and come back in its callback and analytics.
struct AdsRewardID {
    static constexpr int BuySkin = 1;
    static constexpr int Box = 2;
    static constexpr int DailyReward = 3;
    static constexpr int LuckyWheel = 4;
    static constexpr int ClaimCost = 5;
    static constexpr int TimeUp = 6;
    static constexpr int Revive = 7;
    static constexpr int WinReward = 8;
    static constexpr int BoosterMagnet = 9;
    static constexpr int BoosterSpeed = 10;
    static constexpr int BoosterInvisible = 11;
    static constexpr int BoosterGPS = 12;
    static constexpr int ChooseYourRole = 13;
};
