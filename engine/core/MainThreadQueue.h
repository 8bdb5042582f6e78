#pragma once
#include <functional>

namespace engine {

// Hands work from other threads (SDK callbacks, network replies) to the main thread, where it
// runs at the start of the next frame. Enqueue is safe from any thread.
class MainThreadQueue {
public:
    static void Enqueue(std::function<void()> action);
    static void RunPending();  // main thread only
    static size_t PendingCount();
};

}  // namespace engine
