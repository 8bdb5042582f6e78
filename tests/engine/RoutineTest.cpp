/*
 * Checks how coroutines, delayed calls and actions queued from other threads advance with the
 * frame loop. The coroutine tests start routines on a Host, whose methods append to Log as they
 * run, then drive frames with Step and mostly compare the log. A routine runs up to its first wait
 * inside StartCoroutine, so entries can appear before any Step. Step(60) covers one second at time
 * scale 1, which is how the frame counts below convert to seconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Host : MonoBehaviour {
    std::vector<std::string> Log;

    // Logs before it waits, so entry i lands i frames after the start: Steps("s", 2) gives s0 at
    // once, s1 on the first frame and s-end on the second.
    Routine Steps(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            Log.push_back(tag + std::to_string(i));
            co_await NextFrame{};
        }
        Log.push_back(tag + "-end");
    }
    Routine After(float seconds, std::string tag) {
        co_await WaitForSeconds{seconds};
        Log.push_back(tag);
    }
    Routine AfterReal(float seconds, std::string tag) {
        co_await WaitForSecondsRealtime{seconds};
        Log.push_back(tag);
    }
    Routine Outer() {
        Log.push_back("outer-begin");
        co_await Steps("inner", 2);
        Log.push_back("outer-end");
    }
    Routine StopsItself() {
        Log.push_back("before");
        // Stopping from inside does not cut the current run short; the routine goes on to the next
        // co_await and is not resumed from there.
        StopCoroutine("self");
        co_await NextFrame{};
        Log.push_back("after");  // never reached
    }
};

class RoutineTest : public EngineFixture {
protected:
    Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnceThenOnceAFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Steps("s", 2));
    EXPECT_EQ(h->Log, (std::vector<std::string>{"s0"}));
    Step();
    EXPECT_EQ(h->Log, (std::vector<std::string>{"s0", "s1"}));
    Step();
    EXPECT_EQ(h->Log.back(), "s-end");
    EXPECT_EQ(RoutineScheduler::RunningCount(h), 0);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    Host* h = MakeHost();
    h->StartCoroutine(h->After(0.5f, "game"));
    h->StartCoroutine(h->AfterReal(0.5f, "real"));
    Time::SetTimeScale(0.f);
    Step(60);
    EXPECT_EQ(h->Log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.f);
    // 29 frames are about 0.483 s, just short of 0.5; two more make about 0.517 s, which leaves a
    // frame of slack for rounding.
    Step(29);
    EXPECT_EQ(h->Log.size(), 1u);
    Step(2);
    EXPECT_EQ(h->Log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillLastsUntilTheNextFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(h->After(0.f, "x"));
    EXPECT_TRUE(h->Log.empty());
    Step();
    EXPECT_EQ(h->Log.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    Host* h = MakeHost();
    bool open = false;
    // The lambda takes parameters instead of captures because a coroutine copies its parameters
    // into its own frame, while captures would stay in this temporary lambda object, gone before
    // Step resumes the routine.
    h->StartCoroutine([](Host* host, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        host->Log.push_back("opened");
    }(h, &open));
    Step(3);
    EXPECT_TRUE(h->Log.empty());
    open = true;
    Step();
    EXPECT_EQ(h->Log, (std::vector<std::string>{"opened"}));

    h->Log.clear();
    h->StartCoroutine(h->Outer());
    EXPECT_EQ(h->Log, (std::vector<std::string>{"outer-begin", "inner0"}));
    // inner-end and outer-end both come on the second frame, so returning from a nested routine
    // costs no extra frame.
    Step(2);
    EXPECT_EQ(h->Log, (std::vector<std::string>{"outer-begin", "inner0", "inner1", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopByNameStopAllAndSelfStop) {
    Host* h = MakeHost();
    h->StartCoroutine("a", h->Steps("a", 100));
    h->StartCoroutine("b", h->Steps("b", 100));
    h->StopCoroutine("a");
    Step();
    EXPECT_EQ(h->Log, (std::vector<std::string>{"a0", "b0", "b1"}));
    h->StopAllCoroutines();
    Step();
    EXPECT_EQ(h->Log.size(), 3u);

    h->Log.clear();
    h->StartCoroutine("self", h->StopsItself());
    Step(2);
    EXPECT_EQ(h->Log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(RoutineScheduler::RunningCount(h), 0);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Steps("a", 100));
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(h->Log, (std::vector<std::string>{"a0"}));  // not resumed after reactivation

    // Starting on an inactive object does nothing.
    h->gameObject()->SetActive(false);
    EXPECT_EQ(h->StartCoroutine(h->Steps("b", 3)), nullptr);
    h->gameObject()->SetActive(true);

    h->StartCoroutine(h->Steps("c", 100));
    Destroy(h->gameObject());
    Step(3);
    EXPECT_EQ(RoutineScheduler::TotalRunning(), 0u);
}

TEST_F(RoutineTest, InvokeRepeatingAndCancel) {
    Host* h = MakeHost();
    int once = 0, repeated = 0;
    h->Invoke("once", 0.5f, [&] { ++once; });
    h->InvokeRepeating("tick", 0.1f, 0.25f, [&] { ++repeated; });
    Step(60);  // 1 s: ticks at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_TRUE(h->IsInvoking("tick"));
    h->CancelInvoke("tick");
    EXPECT_FALSE(h->IsInvoking("tick"));
    Step(60);
    EXPECT_EQ(repeated, 4);

    // Delayed calls wait on game time.
    h->Invoke("frozen", 0.1f, [&] { ++once; });
    Time::SetTimeScale(0.f);
    Step(60);
    EXPECT_EQ(once, 1);
    Time::SetTimeScale(1.f);
    // The wait stood still during the frozen second and still needs its 0.1 s, about 6 frames, so
    // 10 are enough.
    Step(10);
    EXPECT_EQ(once, 2);
    h->InvokeRepeating("x", 0.f, 1.f, [] {});
    h->CancelInvoke();
    EXPECT_FALSE(h->IsInvoking("x"));
}

TEST_F(RoutineTest, ActionsFromOtherThreadsRunOnTheMainThreadNextFrame) {
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::vector<std::thread::id> seen;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int j = 0; j < 50; ++j)
                MainThreadQueue::Enqueue([&] {
                    seen.push_back(std::this_thread::get_id());
                    ++ran;
                });
        });
    // Joining first guarantees that all 4 x 50 = 200 actions are queued before the frame; ran is
    // still zero then because Enqueue does not run them itself.
    for (auto& w : workers) w.join();
    EXPECT_EQ(ran.load(), 0);
    Step();
    EXPECT_EQ(ran.load(), 200);
    for (auto id : seen) EXPECT_EQ(id, mainId);
}

}  // namespace
