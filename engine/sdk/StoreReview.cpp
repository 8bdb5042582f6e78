/*
 * Answers review requests and launches after ReviewDelay. A successful request sets flowReady,
 * which the next launch uses up, and Reset makes answers still pending stay silent.
 */
#include "engine/sdk/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {
namespace {
bool flowReady = false;
int launches = 0;
int generation = 0;
}  // namespace

void StoreReview::RequestReviewFlow(std::function<void(bool ok)> done) {
    int asked = generation;
    SdkScheduler::After(SdkSettings::Current().ReviewDelay, [asked, done = std::move(done)] {
        if (asked != generation) return;
        // Also overwrites an earlier result: a refused request takes back a flow that was ready.
        flowReady = SdkSettings::Current().ReviewAvailable;
        if (!flowReady) Log::Warning("Store review: the store offers no review flow");
        if (done) done(flowReady);
    });
}

void StoreReview::LaunchReviewFlow(std::function<void()> done) {
    int asked = generation;
    // Saved before clearing. One request followed by two launches counts one launch, yet both
    // callbacks run.
    bool ready = flowReady;
    flowReady = false;  // a flow is good for one launch
    if (ready) {
        ++launches;
        Log::Info("Store review: review card shown");
    }
    SdkScheduler::After(SdkSettings::Current().ReviewDelay, [asked, done = std::move(done)] {
        if (asked == generation && done) done();
    });
}

int StoreReview::LaunchCount() { return launches; }

void StoreReview::Reset() {
    flowReady = false;
    launches = 0;
    // Kept rising rather than zeroed, so older requests no longer match.
    ++generation;
}

}  // namespace engine::sdk
