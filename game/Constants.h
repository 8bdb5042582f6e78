/*
 * Compile-time values only, with no state to set up.
 */
#pragma once
#include <cstdint>

// Fixed names, preference keys and amounts of the game.
struct Constants {
    static constexpr const char* MenuScene = "MenuScene";
    static constexpr const char* GameScene = "GameScene";
    static constexpr const char* LoadingScene = "LoadingScene";
    // Values already saved under a key are no longer found once its text changes.
    static constexpr const char* DailyRewardKey = "daily_reward_key";
    static constexpr int32_t DiamondBonusVideoAds = 1;
    static constexpr const char* DailyFreeWheelKey = "daily_free_wheel_key";
    static constexpr const char* SpinFreeTimeKey = "spin_time_key";
    // A number despite the Key in its name; the matching preference key is SpinFreeTimeKey.
    static constexpr int32_t TimeSpinFreeKey = 1800;
    static constexpr int32_t AddTimeUpKey = 30;
    static constexpr int32_t GoldLose = 100;
    static constexpr int32_t GoldWin = 400;
    static constexpr int32_t DiamondWin = 1;
};
