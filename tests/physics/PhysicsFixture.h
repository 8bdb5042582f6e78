/*
 * Common ground for the 3D physics tests: helpers that build an object with one collider, a log of
 * contact hooks, and a fixture that steps the world by a fixed time. Hooks on logged objects
 * append to a single journal, which a test reads through TakeJournal(). Objects made with log set
 * to false write nothing, which keeps floors and walls out of the expected lists.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// Writes every contact hook it gets as "<object>.<Hook>(<other object>)".
struct ContactLog : engine::Component {
    // The static inside the function gives one journal for the whole program, even when several
    // source files include this header.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Note(const char* hook, engine::Component* other) {
        Journal().push_back(gameObject()->Name() + "." + hook + "(" + other->gameObject()->Name() + ")");
    }
    void OnTriggerEnter(engine::Collider* other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Note("Exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.collider); }
};

// Objects with one collider each, named for the journal.
inline engine::GameObject* Make(const std::string& name, const engine::Vector3& position, bool log = true) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    if (log) go->AddComponent<ContactLog>();
    return go;
}
inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                                bool trigger = false, bool log = true) {
    auto* c = Make(name, position, log)->AddComponent<engine::BoxCollider>();
    // Sizes are full edge lengths: a box of size 1 at x = 5 reaches from 4.5 to 5.5.
    c->Size = size;
    c->IsTrigger = trigger;
    return c;
}
inline engine::SphereCollider* Sphere(const std::string& name, const engine::Vector3& position, float radius,
                                      bool trigger = false, bool log = true) {
    auto* c = Make(name, position, log)->AddComponent<engine::SphereCollider>();
    c->Radius = radius;
    c->IsTrigger = trigger;
    return c;
}
inline engine::CapsuleCollider* Capsule(const std::string& name, const engine::Vector3& position, float radius,
                                        float height, bool trigger = false, bool log = true) {
    auto* c = Make(name, position, log)->AddComponent<engine::CapsuleCollider>();
    c->Radius = radius;
    c->Height = height;
    c->IsTrigger = trigger;
    return c;
}

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr double FixedStep = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        // The journal outlives the single tests, so lines left by the previous one are dropped
        // here.
        ContactLog::Journal().clear();
    }
    void TearDown() override {
        // Ignored layer pairs are global state. Resetting all 32 by 32 of them keeps a test that
        // ignores a pair from changing the ones after it, and GoogleTest runs this even after a
        // failed assertion.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) engine::Physics::IgnoreLayerCollision(a, b, false);
        EngineFixture::TearDown();
    }

    // One frame holding exactly one fixed step.
    static void Tick(int steps = 1) { Step(steps, FixedStep); }
    static std::vector<std::string>& Journal() { return ContactLog::Journal(); }
    static std::vector<std::string> TakeJournal() {
        // Moving leaves the vector in an unspecified state, so it is cleared explicitly before the
        // next hooks write to it.
        auto out = std::move(Journal());
        Journal().clear();
        return out;
    }
};
