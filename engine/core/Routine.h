#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None,
                      NextFrame,
                      GameSeconds,
                      RealSeconds,
                      Condition,
                      Nested };
    Kind WaitKind = Kind::None;
    double Until = 0;    // time the wait ends (game or unscaled seconds)
    int StartFrame = 0;  // every wait lasts at least until the next frame
    std::function<bool()> Condition;
};

// The return type of a routine: a C++20 coroutine driven by the loop.
//   engine::Routine Blink() { for (;;) { ...; co_await engine::WaitForSeconds{0.5f}; } }
// A routine may co_await another routine, which then runs to its end first.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        std::coroutine_handle<promise_type> Child;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (Child) Child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine nests it: it starts at once and the caller goes on when it ends.
    struct NestedAwaiter {
        Handle Inner;
        bool await_ready() const noexcept { return !Inner; }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept {
            outer.promise().Child = Inner;
            outer.promise().Wait = {RoutineWait::Kind::Nested, 0, 0, {}};
            return Inner;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    Handle _handle;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double seconds, std::function<bool()> condition);
}

// co_await NextFrame{}: resume next frame (the engines' "yield return null").
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::Kind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Scaled game seconds: a time scale of 0 holds it forever.
struct WaitForSeconds {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::Kind::GameSeconds, Seconds, {}); }
    void await_resume() const noexcept {}
};

// Real seconds, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::Kind::RealSeconds, Seconds, {}); }
    void await_resume() const noexcept {}
};

// Checked once per frame; resumes on the first frame it holds.
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::Kind::Condition, 0, Condition); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> Condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto c = Condition;
        detail::SetWait(h, RoutineWait::Kind::Condition, 0, [c] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
