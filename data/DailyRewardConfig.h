#pragma once

// One day of the seven-day reward calendar.
struct DailyRewardConfig {
    int Day = 0;
    int Gold = 0;
    int Diamond = 0;
};
