#pragma once

// Progress towards one cardboard box; owned when IsClaim is true.
struct BoxOwner {
    int Id = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
    bool operator==(const BoxOwner&) const = default;
};
