#pragma once
#include <functional>

namespace engine::sdk {

// The stand-ins' own clock and task list, driven by the engine's unscaled time from a frame
// system: a 5 s ad lasts 5 s of simulated time in headless runs, not 5 s of wall time.
class SdkScheduler {
public:
    // Runs `task` on the main thread once `seconds` of unscaled time have passed (the next
    // frame at the earliest).
    static void After(double seconds, std::function<void()> task);
    // Hands an event to the game: at once on this thread, or from another thread when the
    // settings ask for background callbacks (the call returns once the event was delivered).
    static void Deliver(std::function<void()> event);
    // Always from another thread, as some SDKs send their events.
    static void DeliverFromOtherThread(std::function<void()> event);
    static bool IsMainThread();
    // Whether the fill draw for one load says "filled" (scripted results first).
    static bool DrawFill();
    static size_t PendingCount();

    // Frame step (EarlyUpdate); joins the loop on first use.
    static void EnsureRunning();
    static void Tick();
    // Drops every pending task and reseeds the draws from the settings.
    static void Reset();
};

}  // namespace engine::sdk
