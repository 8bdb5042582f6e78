/*
 * Checks when the engine calls a component's hooks, from Awake through the frame hooks to
 * OnDestroy, and how game time drives them. Recorder appends each hook call to the shared journal
 * as "label.hook", and a test compares the whole list, so both order and count matter. Tests build
 * objects, advance frames with Step and clear the journal between phases to judge one phase at a
 * time. Other tests count calls directly or read values from Time, and the last one loads a
 * template from text and instantiates it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSerializer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Lives as long as the program, so entries of one test would show up in the next if SetUp did not
// clear it.
std::vector<std::string> journal;

struct Recorder : MonoBehaviour {
    std::string Label = "r";
    // Silences only the hooks that run each frame and the routine; Awake, Start, OnEnable,
    // OnDisable and OnDestroy are still recorded.
    bool LogFrames = true;
    void Note(const std::string& hook) { journal.push_back(Label + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        StartCoroutine(Tick());
    }
    void FixedUpdate() override {
        if (LogFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (LogFrames) Note("Update");
    }
    void LateUpdate() override {
        if (LogFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Waits before it notes anything, so the first "Routine" entry comes a frame after Start. The
    // loop has no end of its own.
    Routine Tick() {
        for (;;) {
            co_await NextFrame{};
            if (LogFrames) Note("Routine");
        }
    }
};
REGISTER_COMPONENT(Recorder, [](auto& f) { f.Field("Label", &Recorder::Label); });

// Hook shapes the frame must tell apart: an override, one inherited, one private, none.
struct Counter : MonoBehaviour {
    int Updates = 0;
    void Update() override { ++Updates; }
};
struct InheritsCounter : Counter {};
// Lets a test create the class from its name alone, which goes through other code than
// AddComponent<T>.
REGISTER_COMPONENT(InheritsCounter);
struct PrivateLate : MonoBehaviour {
    int Lates = 0;

private:
    // Private only in this class: a virtual call made through the base still arrives here, so the
    // hook has to be detected and called like a public one.
    void LateUpdate() override { ++Lates; }
};
struct Quiet : MonoBehaviour {};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base SetUp, so whatever that might record is dropped too.
        journal.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame; Start waits for the first Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();

    // One frame of 0.02 s: exactly one fixed step.
    Step(1, 0.02);
    // The routine started in Start waits for the next frame, so it is not in this one.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    // Start does not come again, and the routine resumes between Update and LateUpdate.
    Step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.Routine", "r.LateUpdate"}));
    journal.clear();

    // OnDisable is recorded here at once. The later destruction adds only OnDestroy, and the
    // inactive object gets no frame hooks in that last step.
    go->SetActive(false);
    Destroy(go);
    Step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, TheFrameCallsEveryHookAClassOverridesAndSkipsTheRest) {
    EXPECT_EQ(ComponentHooks::Of<Counter>(), ComponentHooks::Update);
    EXPECT_EQ(ComponentHooks::Of<InheritsCounter>(), ComponentHooks::Update);
    EXPECT_EQ(ComponentHooks::Of<PrivateLate>(), ComponentHooks::LateUpdate);
    EXPECT_EQ(ComponentHooks::Of<Quiet>(), 0);
    // Recorder overrides Start, FixedUpdate, Update and LateUpdate; its Awake and OnDestroy add
    // nothing to the value.
    EXPECT_EQ(ComponentHooks::Of<Recorder>(), ComponentHooks::FrameHooks);

    GameObject* go = GameObject::Create("A");
    auto* added = go->AddComponent<InheritsCounter>();
    // Made by name, as a scene file does: the registration recorded its hooks.
    auto* loaded = static_cast<InheritsCounter*>(
        go->AddComponentInstance(ComponentRegistry::Find("InheritsCounter")->Create()));
    auto* late = go->AddComponent<PrivateLate>();
    go->AddComponent<Quiet>();
    Step(3);
    EXPECT_EQ(added->Updates, 3);
    EXPECT_EQ(loaded->Updates, 3);
    EXPECT_EQ(late->Lates, 3);
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksAndWakeWhenFirstActivated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    // Added to an inactive object, so even Awake is held back until the first activation.
    auto* r = go->AddComponent<Recorder>();
    Step(3);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    r->LogFrames = false;
    go->SetActive(false);
    go->SetActive(true);
    // Awake happens once; enable and disable each time.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops Awake, OnEnable and the OnDisable just caused, so what follows is only what a disabled
    // component gets.
    journal.clear();
    Step(2);
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    // OnEnable was already recorded by SetEnabled; this frame adds the postponed Start ahead of
    // the first frame hooks.
    Step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepRunsEveryFiftiethOfASecondOfScaledTime) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    auto count = [] { return std::count(journal.begin(), journal.end(), "r.FixedUpdate"); };
    Step(60);  // one second at 60 frames per second
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 fixed steps.
    EXPECT_EQ(count(), 50);
    journal.clear();
    Time::SetTimeScale(0.5f);
    Step(60);
    // Half speed turns the same 60 frames into 0.5 s of game time: 0.5 / 0.02 = 25 steps.
    EXPECT_EQ(count(), 25);
    journal.clear();
    Time::SetTimeScale(0.f);
    Step(60);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.f);
}

TEST_F(LifecycleTest, TimeCountsFramesAndScaledAndUnscaledSeconds) {
    Step(30);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-4f);
    Time::SetTimeScale(2.f);
    Step(30);
    // The first 30 frames gave 0.5 s; 30 more at double speed add 1.0 s, making 1.5 s, while
    // unscaled time counts 0.5 + 0.5.
    EXPECT_NEAR(Time::GameTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-4f);
    // A stalled frame is clamped so the game never takes one huge step.
    Time::SetTimeScale(1.f);
    Step(1, 5.0);
    EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime(), 1e-5f);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
    struct Spawned : Recorder {
        Spawned() { Label = "s"; }
    };
    struct Spawner : MonoBehaviour {
        bool Done = false;
        void Update() override {
            // Without this guard each frame would spawn another object and the journal would grow
            // past the expected entries.
            if (Done) return;
            Done = true;
            GameObject::Create("Spawned")->AddComponent<Spawned>();
        }
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Step();
    // The new object wakes inside the spawner's Update, yet gets no Start and no LateUpdate in
    // that same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    journal.clear();
    Step(1, 0.02);
    EXPECT_EQ(journal.front(), "s.Start");
}

TEST_F(LifecycleTest, InstantiatedTemplateWakesWithReferencesResolved) {
    struct Holder : MonoBehaviour {
        Ref<Transform> Target;
        bool SawTarget = false;
        // Looks at the reference during Awake itself; a check made after Instantiate could not
        // tell a reference that was filled in too late.
        void Awake() override { SawTarget = static_cast<bool>(Target); }
    };
    // Being static, the registration runs once per process, even if the test is repeated.
    static const auto& reg [[maybe_unused]] =
        ComponentRegistry::Register<Holder>("LifecycleHolder", [](auto& f) { f.Field("Target", &Holder::Target); });
    auto roots = SceneSerializer::LoadText(R"({"objects": [{"name": "T", "components": [
        {"type": "LifecycleHolder", "Target": {"ref": "T/Point"}}], "children": [{"name": "Point"}]}]})",
                                           "t.json");
    GameObject* copy = Instantiate(roots[0]);
    auto* holder = copy->GetComponent<Holder>();
    EXPECT_TRUE(holder->SawTarget);
    // The reference has to lead to the copy's own child "Point", not to the one in the template it
    // was copied from.
    EXPECT_EQ(holder->Target.Get(), copy->transform()->Find("Point"));
}

}  // namespace
