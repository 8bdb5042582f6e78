#pragma once
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/sdk/SdkScheduler.h"

// SDK events may arrive on another thread; game code runs on the main thread only. A wrapped
// handler runs at once on the main thread and is queued for the next frame from any other.
class MainThreadRelay {
public:
    template <typename Handler>
    static auto Wrap(Handler handler) {
        return [handler = std::move(handler)](auto... args) {
            if (engine::sdk::SdkScheduler::IsMainThread()) handler(args...);
            else engine::MainThreadQueue::Enqueue([handler, args...] { handler(args...); });
        };
    }
};
