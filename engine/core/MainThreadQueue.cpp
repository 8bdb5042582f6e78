/*
 * Collects actions under a mutex and runs them in the order queued, one batch per RunPending call.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so a running action can call Enqueue without deadlocking.
        std::lock_guard lock(queueMutex);
        batch.swap(queue);
    }
    // Actions queued by these actions wait for the next frame.
    for (auto& action : batch) {
        try {
            // An empty function is skipped, and a std::exception from one action does not stop the
            // rest.
            if (action) action();
        } catch (const std::exception& e) {
            Log::Error("A main-thread action threw: ", e.what());
        }
    }
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(queueMutex);
    return queue.size();
}

}  // namespace engine
