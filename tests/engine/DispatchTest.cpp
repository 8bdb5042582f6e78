#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// A family of component classes with bases at different offsets: a second base before the
// Component part moves it away from the start of the object, so casts have to adjust pointers.
struct IMarker {
    virtual ~IMarker() = default;
    virtual std::string Mark() const = 0;
    int Padding[3] = {1, 2, 3};
};
struct Plain : MonoBehaviour {};
struct Walker : MonoBehaviour {
    std::string Name = "walker";
};
struct Runner : Walker {
    Runner() { Name = "runner"; }
};
struct Marked final : IMarker, Runner {
    std::string Mark() const override { return "marked"; }
};
struct MarkedFirst final : MonoBehaviour, IMarker {
    std::string Mark() const override { return "first"; }
};

// Hooks overridden at different depths of the class tree.
struct Ticker : MonoBehaviour {
    std::string Label = "t";
    void Update() override { journal.push_back(Label + ".Update"); }
};
struct LateTicker : Ticker {
    LateTicker() { Label = "late"; }
    void LateUpdate() override { journal.push_back(Label + ".LateUpdate"); }
};
struct Fixed : MonoBehaviour {
    void FixedUpdate() override { journal.push_back("f.FixedUpdate"); }
};

class DispatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
};

template <typename T>
T* Cast(Component* c) {
    return dynamic_cast<T*>(c);
}

TEST_F(DispatchTest, ComponentLookupsAnswerAsDynamicCastDoesEveryTime) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Plain>();
    a->AddComponent<Marked>();
    a->AddComponent<MarkedFirst>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<MarkedFirst>();
    b->AddComponent<Runner>();
    b->AddComponent<Walker>();

    // Twice over: the first round fills the answers per class, the second reads them.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* go : {a, b}) {
            SCOPED_TRACE(go->Name() + " round " + std::to_string(round));
            auto first = [go](auto pick) -> Component* {
                for (auto& c : go->Components())
                    if (pick(c.get())) return c.get();
                return nullptr;
            };
            EXPECT_EQ(static_cast<Component*>(go->GetComponent<Walker>()), first(Cast<Walker>));
            EXPECT_EQ(static_cast<Component*>(go->GetComponent<Runner>()), first(Cast<Runner>));
            EXPECT_EQ(static_cast<Component*>(go->GetComponent<Plain>()), first(Cast<Plain>));
            EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
            // Cross casts to a base outside the component tree land on that base.
            IMarker* marker = go->GetComponent<IMarker>();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker, dynamic_cast<IMarker*>(first(Cast<IMarker>)));
            EXPECT_EQ(marker->Padding[2], 3);
            std::vector<IMarker*> markers;
            go->GetComponents<IMarker>(markers);
            EXPECT_EQ(markers.size(), go == a ? 2u : 1u);
        }
    }
    EXPECT_EQ(a->GetComponent<Walker>()->Name, "runner");
    EXPECT_EQ(a->GetComponent<IMarker>()->Mark(), "marked");
    EXPECT_EQ(b->GetComponent<IMarker>()->Mark(), "first");
    EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
}

TEST_F(DispatchTest, FindObjectsOfTypeFollowsTheWorld) {
    GameObject* a = GameObject::Create("A");
    Walker* wa = a->AddComponent<Walker>();
    GameObject* b = GameObject::Create("B");
    Runner* rb = b->AddComponent<Runner>();
    EXPECT_EQ(FindObjectsOfType<Walker>(), (std::vector<Walker*>{wa, rb}));
    EXPECT_EQ(FindObjectsOfType<Runner>(), (std::vector<Runner*>{rb}));

    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Walker>(), (std::vector<Walker*>{wa}));
    b->SetActive(true);
    Walker* wc = GameObject::Create("C")->AddComponent<Walker>();
    EXPECT_EQ(FindObjectsOfType<Walker>(), (std::vector<Walker*>{wa, rb, wc}));

    Destroy(a);
    Step();
    EXPECT_EQ(FindObjectsOfType<Walker>(), (std::vector<Walker*>{rb, wc}));
    DestroyImmediate(b);
    EXPECT_EQ(FindObjectsOfType<Walker>(), (std::vector<Walker*>{wc}));
    EXPECT_TRUE(FindObjectsOfType<Runner>().empty());
}

TEST_F(DispatchTest, FrameHooksReachOverridesAtAnyDepth) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Plain>();
    go->AddComponent<Ticker>();
    go->AddComponent<LateTicker>();  // Update inherited from Ticker, LateUpdate its own
    go->AddComponent<Fixed>();
    Step(1, 0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"f.FixedUpdate", "t.Update", "late.Update", "late.LateUpdate"}));
}

// Start runs in dispatch order in one pass: a component readied by a Start further down the list
// waits for the next frame, one further up starts in the same pass.
TEST_F(DispatchTest, StartsReadiedDuringTheStartPassFollowListOrder) {
    struct Starter : MonoBehaviour {
        std::string Label;
        std::vector<Component*> EnableOnStart;
        std::vector<GameObject*> ActivateOnStart;
        void Start() override {
            journal.push_back(Label + ".Start");
            for (Component* c : EnableOnStart) c->SetEnabled(true);
            for (GameObject* go : ActivateOnStart) go->SetActive(true);
        }
    };
    auto make = [](const std::string& label) {
        auto* s = GameObject::Create(label)->AddComponent<Starter>();
        s->Label = label;
        return s;
    };
    Starter* early = make("early");
    early->SetEnabled(false);
    Starter* sleeper = make("sleeper");
    sleeper->gameObject()->SetActive(false);
    Starter* middle = make("middle");
    Starter* late = make("late");
    late->SetEnabled(false);
    middle->EnableOnStart = {early, late};

    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"middle.Start", "late.Start"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start"}));
    journal.clear();

    // Many quiet frames, then a wake-up from outside any Start.
    Step(30);
    EXPECT_TRUE(journal.empty());
    sleeper->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.Start"}));
}

TEST_F(DispatchTest, StartPassGoesOnAfterAStartDestroysEarlierObjects) {
    struct Starter : MonoBehaviour {
        std::string Label;
        GameObject* Victim = nullptr;
        void Start() override {
            journal.push_back(Label + ".Start");
            if (Victim) DestroyImmediate(Victim);
            if (Victim) World::Get().FlushDestroyed();  // compacts the list mid-pass
            Victim = nullptr;
        }
    };
    std::vector<Starter*> s;
    for (const char* label : {"a", "b", "c", "d"}) {
        s.push_back(GameObject::Create(label)->AddComponent<Starter>());
        s.back()->Label = label;
    }
    s[1]->Victim = s[0]->gameObject();
    Step();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "a.Start");
    EXPECT_EQ(journal[1], "b.Start");
    // Whatever the list shifted over this frame starts on the next one, and nothing twice.
    Step(2);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "d.Start"}));
}

}  // namespace
