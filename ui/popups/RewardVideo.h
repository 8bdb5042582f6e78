#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "services/AdsManager.h"

// Asks for the rewarded video `rewardId`. `paid(*owner)` runs only when that very video paid and
// `owner` still exists: the player may have left the screen while the video played.
template <typename T, typename Paid>
void ShowRewardVideoFor(T* owner, int rewardId, Paid paid) {
    engine::Ref<T> self(owner);
    AdsManager::Instance()->ShowRewardVideo(rewardId, [self, rewardId, paid](int paidId) {
        if (paidId != rewardId) return;
        if (T* o = self.Get()) std::invoke(paid, *o);
    });
}
