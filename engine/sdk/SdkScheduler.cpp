/*
 * Runs delayed tasks from a frame system and hands events to the game. After queues a task, Tick
 * runs what is due and then moves AdScreen on, and Deliver picks the thread for an event. The task
 * list has no lock of its own; during a background delivery the calling thread waits, so the
 * handler does not run alongside it.
 */
#include "engine/sdk/SdkScheduler.h"

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SdkTestControl.h"

namespace engine::sdk {
namespace {

struct Task {
    double Due;
    // Breaks ties between tasks with the same Due.
    long Order;
    std::function<void()> Run;
};

// Static initialisation runs on the program's main thread.
const std::thread::id mainThread = std::this_thread::get_id();
std::vector<Task> tasks;
long nextOrder = 0;
// Stays true through Reset, so the frame system is added once.
bool running = false;
double lastTick = -1;
std::mt19937 fillDraws{1};

// Catches here so that one throwing handler does not stop the other due tasks, or end the program
// from a worker thread.
void RunGuarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("SDK event handler threw: ", e.what());
    }
}

}  // namespace

SdkTestControl& SdkTestControl::Get() {
    static SdkTestControl control;
    return control;
}

void SdkScheduler::EnsureRunning() {
    if (running) return;
    running = true;
    lastTick = Time::UnscaledTimeAsDouble();
    PlayerLoop::AddSystem(LoopPhase::EarlyUpdate, [] { Tick(); });
}

void SdkScheduler::After(double seconds, std::function<void()> task) {
    EnsureRunning();
    tasks.push_back({Time::UnscaledTimeAsDouble() + seconds, nextOrder++, std::move(task)});
}

void SdkScheduler::Tick() {
    double now = Time::UnscaledTimeAsDouble();
    // The first tick, or a clock that went back, counts as no time passed.
    double dt = lastTick < 0 || now < lastTick ? 0 : now - lastTick;
    lastTick = now;
    // Due tasks in the order they were asked for; tasks they add wait for a later frame.
    std::vector<Task> due;
    // Moves due tasks out before running them, since a task may call After and change the list.
    for (auto it = tasks.begin(); it != tasks.end();) {
        // The slack absorbs rounding: ten steps of 0.1 add up to just under 1.0.
        if (it->Due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = tasks.erase(it);
        } else {
            ++it;
        }
    }
    // Due time comes first: in one long frame a 0.5 s task runs before a 1 s task asked for
    // earlier at the same time.
    std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.Due < b.Due || (a.Due == b.Due && a.Order < b.Order);
    });
    for (auto& t : due) RunGuarded(t.Run);
    // After the tasks, so an ad shown last frame reports its display before it can end.
    AdScreen::Tick(dt);
}

void SdkScheduler::Deliver(std::function<void()> event) {
    if (SdkSettings::Current().BackgroundCallbacks) DeliverFromOtherThread(std::move(event));
    else RunGuarded(event);
}

void SdkScheduler::DeliverFromOtherThread(std::function<void()> event) {
    // Capturing by reference holds because join waits for the worker.
    std::thread worker([&event] { RunGuarded(event); });
    worker.join();
}

bool SdkScheduler::IsMainThread() { return std::this_thread::get_id() == mainThread; }

bool SdkScheduler::DrawFill() {
    auto& scripted = SdkTestControl::Get().FillResults;
    // Scripted results leave the random sequence where it was.
    if (!scripted.empty()) {
        bool filled = scripted.front();
        scripted.pop_front();
        return filled;
    }
    double fill = SdkSettings::Current().Fill;
    if (fill >= 1) return true;
    if (fill <= 0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws) < fill;
}

size_t SdkScheduler::PendingCount() { return tasks.size(); }

void SdkScheduler::Reset() {
    tasks.clear();
    lastTick = Time::UnscaledTimeAsDouble();
    fillDraws.seed(SdkSettings::Current().Seed);
}

}  // namespace engine::sdk
