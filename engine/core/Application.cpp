/*
 * Keeps the program's settings in file-local variables and passes pause and focus changes on to
 * components. The notify calls only queue a closure on MainThreadQueue; when it runs, a pause
 * reaches the registered listeners first and then the components. Only the quit flag is atomic, so
 * the other settings and the listener list need their callers to avoid concurrent access.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int targetFrameRate = -1;
bool headless = false;
std::atomic<bool> quitRequested{false};
std::string dataPath;
std::vector<std::function<void(bool)>> pauseListeners;

template <typename Hook>
void Broadcast(Hook hook) {
    // Targets are gathered before any hook runs, so hooks that change the dispatch list cannot
    // disturb this loop. A component disabled by an earlier hook is still called.
    std::vector<Ref<Component>> targets;
    for (Component* c : World::Get().DispatchList())
        if (c && c->IsActiveAndEnabled()) targets.emplace_back(c);
    for (auto& t : targets)
        if (Component* c = t.Get()) hook(c);
}
}  // namespace

int Application::TargetFrameRate() { return targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { targetFrameRate = fps; }
bool Application::IsHeadless() { return headless; }
void Application::SetHeadless(bool h) { headless = h; }
void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuit() { quitRequested = false; }
const std::string& Application::DataPath() { return dataPath; }
void Application::SetDataPath(const std::string& path) { dataPath = path; }

void Application::NotifyPause(bool paused) {
    MainThreadQueue::Enqueue([paused] {
        for (auto& l : pauseListeners) l(paused);
        Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
    });
}

void Application::NotifyFocus(bool focused) {
    MainThreadQueue::Enqueue([focused] { Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); }); });
}

void Application::AddPauseListener(std::function<void(bool)> listener) { pauseListeners.push_back(std::move(listener)); }
void Application::ClearListeners() { pauseListeners.clear(); }

}  // namespace engine
