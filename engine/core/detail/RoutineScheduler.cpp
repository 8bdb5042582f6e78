/*
 * Runs routines and timed calls on behalf of components, all kept in one process-wide state. Start
 * takes a routine to its first suspension at once; after that, each Tick makes the delayed calls
 * that are due and then resumes the routines whose wait is over. Stopping or cancelling leaves the
 * record in its list, marked, and Tick erases it after its loops, so indices stay good while user
 * code calls back in. Nothing is locked, so calls belong on one thread.
 */
#include "engine/core/detail/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Once Done is set, Root is empty and the record no longer counts for its owner; it merely waits
// to be erased.
struct Coroutine {
    Component* Owner = nullptr;
    std::string Name;
    Routine::Handle Root;
    bool Running = false;
    bool StopRequested = false;
    bool Done = false;
};

namespace {

struct DelayedCall {
    Component* Owner = nullptr;
    std::string Name;
    double Due = 0;
    double Rate = 0;  // <= 0: once
    int StartFrame = 0;
    std::function<void()> Action;
    bool Cancelled = false;
};

struct SchedulerState {
    std::vector<std::unique_ptr<Coroutine>> routines;
    // Unfinished routines per owner. An owner with none has no entry, which lets Stop and StopAll
    // return without scanning the list.
    std::unordered_map<const Component*, int> routineCounts;
    std::vector<DelayedCall> calls;
    bool routinesDirty = false;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

// The timed and conditional kinds also need a later frame than the one they began in, so even a
// wait of zero seconds gives up the rest of the current frame.
bool WaitOver(const RoutineWait& w) {
    int frame = Time::FrameCount();
    switch (w.WaitKind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return frame > w.StartFrame;
        case RoutineWait::Kind::GameSeconds: return frame > w.StartFrame && Time::GameTimeAsDouble() >= w.Until;
        case RoutineWait::Kind::RealSeconds: return frame > w.StartFrame && Time::UnscaledTimeAsDouble() >= w.Until;
        // An empty condition counts as met and so waits just one frame.
        case RoutineWait::Kind::Condition: return frame > w.StartFrame && (!w.Condition || w.Condition());
        case RoutineWait::Kind::Nested: return false;
    }
    return true;
}

// Resumes the innermost routine if its wait is over; returns true once `h` has finished.
bool Advance(Routine::Handle h) {
    auto& p = h.promise();
    // While a child exists its wait decides, not this routine's. If A awaits B and B awaits C, the
    // calls go down to C; when C ends, B resumes, and if B ends too, A resumes within the same
    // Tick.
    if (p.Child) {
        if (!Advance(p.Child)) return false;
        p.Child.destroy();
        p.Child = {};
    } else if (!WaitOver(p.Wait)) {
        return false;
    }
    // Cleared before resuming, because the body may set its next wait while it runs.
    p.Wait = {};
    h.resume();
    // A nested routine that ended without waiting hands control straight back.
    while (!h.done() && p.Child && p.Child.done()) {
        p.Child.destroy();
        p.Child = {};
        p.Wait = {};
        h.resume();
    }
    return h.done();
}

void Finish(Coroutine* c) {
    if (c->Done) return;
    // Set before the frame is destroyed: destructors of the routine's locals may call back into
    // the scheduler, and a second Finish must then do nothing.
    c->Done = true;
    if (c->Root) c->Root.destroy();
    c->Root = {};
    auto& counts = S().routineCounts;
    if (auto it = counts.find(c->Owner); it != counts.end() && --it->second <= 0) counts.erase(it);
    S().routinesDirty = true;
}

void RequestStop(Coroutine* c) {
    if (c->Done) return;
    // A coroutine may be destroyed only while suspended, so a routine that stops itself, directly
    // or through something it calls, is ended by Step afterwards.
    if (c->Running)
        c->StopRequested = true;  // it is on the stack right now; end it when it suspends
    else
        Finish(c);
}

void Step(Coroutine* c) {
    c->Running = true;
    bool finished = Advance(c->Root);
    c->Running = false;
    if (finished || c->StopRequested) Finish(c);
}

}  // namespace

// Logs and returns, so the routine reaches its end like any other: Advance sees it as done, and a
// parent awaiting it is resumed.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an exception: ", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

void detail::SetWait(Routine::Handle h, RoutineWait::Kind kind, double seconds, std::function<bool()> condition) {
    RoutineWait& w = h.promise().Wait;
    w.WaitKind = kind;
    w.StartFrame = Time::FrameCount();
    // For 1.5 game seconds asked for at game time 10, Until is 11.5. Kinds without a duration get
    // a value too, but WaitOver does not read it.
    w.Until = (kind == RoutineWait::Kind::RealSeconds ? Time::UnscaledTimeAsDouble() : Time::GameTimeAsDouble()) +
              seconds;
    w.Condition = std::move(condition);
}

Coroutine* RoutineScheduler::Start(Component* owner, const std::string& name, Routine routine) {
    if (!routine.Valid()) return nullptr;
    if (!owner || !owner->gameObject() || !owner->gameObject()->ActiveInHierarchy()) {
        Log::Warning("Routine \"", name, "\" could not start: its object is inactive",
                     owner && owner->gameObject() ? " (" + owner->gameObject()->Name() + ")" : "");
        return nullptr;
    }
    auto record = std::make_unique<Coroutine>();
    record->Owner = owner;
    record->Name = name;
    record->Root = routine.Release();
    Coroutine* raw = record.get();
    // Listed and counted before the first step, since the body may stop itself by name and Finish
    // lowers the count. The raw pointer survives growth of the list because each record is
    // allocated separately.
    S().routines.push_back(std::move(record));
    ++S().routineCounts[owner];
    Step(raw);  // runs to its first wait at once
    // A routine that ended within its first step gives nullptr, just like one that could not
    // start.
    return raw->Done ? nullptr : raw;
}

void RoutineScheduler::Stop(Component* owner, const std::string& name) {
    if (!S().routineCounts.count(owner)) return;
    for (auto& c : S().routines)
        if (c->Owner == owner && !c->Done && c->Name == name) RequestStop(c.get());
}

void RoutineScheduler::Stop(Component* owner, Coroutine* coroutine) {
    // The pointer is compared with the listed records before anything is read through it, so
    // nullptr matches nothing.
    for (auto& c : S().routines)
        if (c.get() == coroutine && c->Owner == owner) RequestStop(c.get());
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!S().routineCounts.count(owner)) return;
    for (auto& c : S().routines)
        if (c->Owner == owner) RequestStop(c.get());
}

int RoutineScheduler::RunningCount(const Component* owner) {
    auto it = S().routineCounts.find(owner);
    return it == S().routineCounts.end() ? 0 : it->second;
}

void RoutineScheduler::Invoke(Component* owner, const std::string& name, float delay, float repeatRate,
                              std::function<void()> action) {
    DelayedCall call;
    call.Owner = owner;
    call.Name = name;
    // A negative delay counts as zero. Even then the call waits for a later frame, because Tick
    // compares StartFrame.
    call.Due = Time::GameTimeAsDouble() + std::max(0.f, delay);
    call.Rate = repeatRate;
    call.StartFrame = Time::FrameCount();
    call.Action = std::move(action);
    S().calls.push_back(std::move(call));
}

void RoutineScheduler::CancelInvoke(Component* owner, const std::string& name) {
    for (auto& c : S().calls)
        if (c.Owner == owner && c.Name == name) c.Cancelled = true;
}

void RoutineScheduler::CancelInvoke(Component* owner) {
    for (auto& c : S().calls)
        if (c.Owner == owner) c.Cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) {
    for (auto& c : S().calls)
        if (c.Owner == owner && c.Name == name && !c.Cancelled) return true;
    return false;
}

void RoutineScheduler::Forget(Component* owner) {
    StopAll(owner);
    CancelInvoke(owner);
}

void RoutineScheduler::Tick() {
    auto& s = S();
    double now = Time::GameTimeAsDouble();
    int frame = Time::FrameCount();
    // Calls added by an action lie beyond this count and are first looked at in the next Tick.
    size_t callCount = s.calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (s.calls[i].Cancelled || frame <= s.calls[i].StartFrame || now < s.calls[i].Due) continue;
        std::function<void()> action = s.calls[i].Action;  // the call may add calls (and reallocate)
        // Updated before the action runs, so a one-shot call no longer shows in IsInvoking from
        // inside its own action. A repeating call runs at most once per Tick: due at 2.0 with rate
        // 0.5 and reached at 3.2, it runs, moves to 2.5 and runs again next frame until it has
        // caught up.
        if (s.calls[i].Rate > 0)
            s.calls[i].Due += s.calls[i].Rate;
        else
            s.calls[i].Cancelled = true;
        if (action) action();
    }
    std::erase_if(s.calls, [](const DelayedCall& c) { return c.Cancelled; });

    // Routines started during this loop have already taken their first step in Start, so they are
    // left for the next Tick.
    size_t count = s.routines.size();
    for (size_t i = 0; i < count; ++i) {
        Coroutine* c = s.routines[i].get();
        if (!c->Done) Step(c);
    }
    if (s.routinesDirty) {
        std::erase_if(s.routines, [](const std::unique_ptr<Coroutine>& c) { return c->Done; });
        s.routinesDirty = false;
    }
}

size_t RoutineScheduler::TotalRunning() {
    size_t n = 0;
    for (auto& c : S().routines) n += c->Done ? 0 : 1;
    return n;
}

void RoutineScheduler::Clear() {
    // Frames are destroyed directly rather than through Finish, as the counts are dropped as a
    // whole below.
    for (auto& c : S().routines)
        if (c->Root) c->Root.destroy();
    S().routines.clear();
    S().routineCounts.clear();
    S().calls.clear();
    S().routinesDirty = false;
}

}  // namespace engine
