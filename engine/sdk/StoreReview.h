#pragma once
#include <functional>

namespace engine::sdk {

// Stand-in for the store's in-app review: a request for the flow, then its launch, both
// answered after a delay. Whether the store offers the flow is a setting.
class StoreReview {
public:
    static void RequestReviewFlow(std::function<void(bool ok)> done);
    // Shows the review card; `done` runs when the player has left it (also when no flow was got).
    static void LaunchReviewFlow(std::function<void()> done);
    static int LaunchCount();
    static void Reset();
};

}  // namespace engine::sdk
