#include "engine/sdk/AdNetworkSdk.h"

#include "engine/core/Application.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {
namespace {
struct State {
    bool Initialised = false;
    int Generation = 0;
    int Listening = -1;  // generation whose pause listener is live
    int Loads = 0;
    SdkEvent<AppState> AppStateChanged;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AdNetworkSdk::Initialize(std::function<void()> done) {
    State& s = S();
    // The engine tells pauses on the main thread; the network passes them on from its own.
    // Listeners are dropped with the world in tests, so one is added per generation.
    if (s.Listening != s.Generation) {
        s.Listening = s.Generation;
        int generation = s.Generation;
        Application::AddPauseListener([generation](bool paused) {
            if (generation != S().Generation) return;
            RaiseAppState(paused ? AppState::Background : AppState::Foreground);
        });
    }
    int generation = s.Generation;
    SdkScheduler::After(SdkSettings::Current().InitDelay, [generation, done = std::move(done)] {
        if (generation != S().Generation) return;
        S().Initialised = true;
        if (done) SdkScheduler::Deliver(done);
    });
}

bool AdNetworkSdk::IsInitialized() { return S().Initialised; }
SdkEvent<AppState>& AdNetworkSdk::AppStateChanged() { return S().AppStateChanged; }
int AdNetworkSdk::LoadRequestCount() { return S().Loads; }
int AdNetworkSdk::NextAdId() { return ++S().Loads; }

void AdNetworkSdk::RaiseAppState(AppState state) {
    SdkScheduler::DeliverFromOtherThread([state] { S().AppStateChanged.Invoke(state); });
}

void AdNetworkSdk::Reset() {
    State& s = S();
    s.Initialised = false;
    ++s.Generation;
    s.Loads = 0;
    s.AppStateChanged.Clear();
}

}  // namespace engine::sdk
