#pragma once

// A skin of the shop catalogue.
struct SkinConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded videos that unlock it
    int Diamond = 0;         // price
};
