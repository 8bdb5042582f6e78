#pragma once
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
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

    // As Wrap, for a handler of `owner`: called as handler(owner, args...) on the main thread,
    // and not at all once the owner is gone.
    template <typename Owner, typename Handler>
    static auto For(Owner* owner, Handler handler) {
        engine::Ref<Owner> self(owner);
        return Wrap([self, handler = std::move(handler)](auto... args) {
            if (Owner* me = self.Get()) handler(*me, args...);
        });
    }
};
