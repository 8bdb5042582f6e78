#pragma once

// A cardboard box of the shop catalogue.
struct BoxConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded videos that unlock it
    int Gold = 0;            // price
};
