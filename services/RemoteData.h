#pragma once
#include <string>

// Values a remote configuration could set; nothing fills or reads them yet.
struct RemoteData {
    int TimeShowInter = 0;
    int RateLevel = 0;
    int AdsOpenApp = 0;
    std::string Chapter2;
    int Rate = 0;
};
