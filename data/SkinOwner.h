#pragma once

// Progress towards one skin; owned when IsClaim is true.
struct SkinOwner {
    int Id = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
    bool operator==(const SkinOwner&) const = default;
};
