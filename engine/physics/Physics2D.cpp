/*
 * Compares the rectangles of registered colliders pair by pair and turns the changes since the
 * previous step into enter and exit hooks. Add and Remove maintain the list that Step reads. Step
 * measures the rectangles, builds the current pairs, compares them with the stored ones, stores
 * the new set and only then dispatches. That order matters because hooks may add or remove
 * colliders while events are being sent.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/detail/HookDispatch.h"

namespace engine {
namespace {

// Refs, not raw pointers, because a pair is kept between steps and Dispatch must be able to test
// whether both sides still exist.
struct Pair2D {
    Ref<Collider2D> A, B;
    bool Trigger = false;
    Vector2 Point{0, 0};
};

using Key = std::pair<uint64_t, uint64_t>;

struct World2D {
    std::vector<Collider2D*> Colliders;
    std::map<Key, Pair2D> Pairs;
    bool Joined = false;
};

World2D& State() {
    // Never freed: colliders released at program exit may still leave it.
    static World2D* state = new World2D();
    return *state;
}

struct Event2D {
    bool Enter;
    Pair2D Pair;
};

void Dispatch(const Event2D& e) {
    // Asked again for each side and handed to SendToComponents, since an earlier hook may have
    // disabled or destroyed either collider.
    auto alive = [&e] { return e.Pair.A && e.Pair.B && e.Pair.A->IsInWorld() && e.Pair.B->IsInWorld(); };
    auto tell = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        if (!alive()) return;
        Collision2D collision{other.Get(), other->gameObject(), e.Pair.Point};
        using H = ComponentHooks;
        const uint16_t bit = e.Pair.Trigger ? (e.Enter ? H::TriggerEnter2D : H::TriggerExit2D)
                                            : (e.Enter ? H::CollisionEnter2D : H::CollisionExit2D);
        SendToComponents(self->gameObject(), bit, alive, [&](Component* c) {
            if (e.Pair.Trigger) {
                if (e.Enter)
                    c->OnTriggerEnter2D(other.Get());
                else
                    c->OnTriggerExit2D(other.Get());
            } else {
                if (e.Enter)
                    c->OnCollisionEnter2D(collision);
                else
                    c->OnCollisionExit2D(collision);
            }
        });
    };
    tell(e.Pair.A, e.Pair.B);
    tell(e.Pair.B, e.Pair.A);
}

}  // namespace

void Physics2D::Add(Collider2D& collider) {
    auto& state = State();
    if (collider._inWorld) return;
    collider._inWorld = true;
    state.Colliders.push_back(&collider);
    // Joined is never reset, so Step is registered once even if the list empties and fills again.
    if (!state.Joined) {
        state.Joined = true;
        PlayerLoop::AddSystem(LoopPhase::FixedUpdate, [] { Step(); });
    }
}

void Physics2D::Remove(Collider2D& collider) {
    if (!collider._inWorld) return;
    auto& state = State();
    collider._inWorld = false;
    std::erase(state.Colliders, &collider);
    uint64_t id = collider.GetInstanceID();
    // With its pairs forgotten, a collider that is added back while still overlapping gets a fresh
    // enter.
    std::erase_if(state.Pairs, [id](const auto& p) { return p.first.first == id || p.first.second == id; });
}

int Physics2D::ColliderCount() { return static_cast<int>(State().Colliders.size()); }

void Physics2D::Step() {
    auto& state = State();
    auto& list = state.Colliders;
    // Both arrays run parallel to the list, so the list must not change until the pair loops end.
    std::vector<Vector2> mins(list.size()), maxs(list.size());
    for (size_t i = 0; i < list.size(); ++i) list[i]->GetWorldRect(mins[i], maxs[i]);

    std::map<Key, Pair2D> now;
    for (size_t i = 0; i < list.size(); ++i) {
        // Starting at i + 1 meets each pair once: 4 colliders take 6 tests.
        for (size_t j = i + 1; j < list.size(); ++j) {
            // Edges that only meet do not overlap.
            if (mins[i].x >= maxs[j].x || mins[j].x >= maxs[i].x || mins[i].y >= maxs[j].y || mins[j].y >= maxs[i].y)
                continue;
            Collider2D* a = list[i];
            Collider2D* b = list[j];
            if (a->gameObject() == b->gameObject()) continue;
            // The middle of the shared area: x ranges 0 to 4 and 2 to 8 share 2 to 4, giving 3.
            Vector2 point = (glm::max(mins[i], mins[j]) + glm::min(maxs[i], maxs[j])) * 0.5f;
            // The lower ID goes first, so a pair has the same key in each step whatever the list
            // order.
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            now[{a->GetInstanceID(), b->GetInstanceID()}] =
                Pair2D{Ref<Collider2D>(a), Ref<Collider2D>(b), a->IsTrigger || b->IsTrigger, point};
        }
    }

    std::vector<Event2D> events;
    for (auto& [key, pair] : state.Pairs) {
        auto it = now.find(key);
        // A pair whose trigger state changed counts as ended and begun: an exit of the old kind
        // here, an enter of the new kind below.
        if (it == now.end() || it->second.Trigger != pair.Trigger) events.push_back({false, pair});
    }
    for (auto& [key, pair] : now) {
        auto it = state.Pairs.find(key);
        if (it == state.Pairs.end() || it->second.Trigger != pair.Trigger) events.push_back({true, pair});
    }
    // Stored before dispatch, so a Remove called from a hook erases from the new set. The events
    // hold their own copies of the pairs.
    state.Pairs = std::move(now);
    for (auto& e : events) Dispatch(e);
}

}  // namespace engine
