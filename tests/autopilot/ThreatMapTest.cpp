#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "app/autopilot/ThreatMap.h"
#include "game/player/P_Controller.h"
#include "game/world/Trap.h"
#include "support/EngineFixture.h"

namespace {

constexpr float TrapReach = 0.85f;  // the character's radius and the margin kept from a trap

// A player on a floor far from the origin, and traps: square boxes turned by 45 degrees, so
// their corners point at the routes and their bounds are wider than they are.
class ThreatMapTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({30, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->Size = {60, 1, 60};
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->transform()->SetPosition({20, 0.1f, 0});
        auto* walker = go->AddComponent<engine::KinematicWalker>();
        Player = go->AddComponent<P_Controller>();
        Player->Character = walker;
        Player->CharacterMovement = walker;
        Step(10);
    }

    void AddTrap(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Trap");
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(engine::Quat::Euler({0, 45, 0}));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->Size = {2, 1, 2};
        box->IsTrigger = true;
        go->AddComponent<Trap>();
    }

    P_Controller* Player = nullptr;
};

TEST_F(ThreatMapTest, TrapsBesideARouteCountFromTheirNearestCorner) {
    // The corners nearest the route along z = 0 lie sqrt(2) closer than the traps' centres.
    const float corner = std::sqrt(2.f);
    struct Case {
        const char* Name;
        std::vector<engine::Vector3> Traps;
        float Expected;  // slack along the route from x = 20 to 40
    };
    const Case cases[] = {
        {"one beside the middle", {{30, 0, 3}}, 3.f - corner - TrapReach},
        {"a far one first, a near one later", {{20, 0, -9}, {36, 0, 2.5f}}, 2.5f - corner - TrapReach},
        {"one across the route", {{25, 0, 0.5f}}, -1.f},
    };
    for (const Case& c : cases) {
        for (const engine::Vector3& at : c.Traps) AddTrap(at);
        Step();
        ThreatMap threats;
        threats.Gather(Player);
        ASSERT_EQ(threats.All().size(), c.Traps.size()) << c.Name;
        const std::vector<engine::Vector3> route{{20, 0, 0}, {40, 0, 0}};
        for (float slack : {threats.StaticSlack(route), threats.RouteSlack(route, 4.f)}) {
            if (c.Expected < 0.f) {
                EXPECT_LT(slack, -TrapReach + 0.01f) << c.Name;
            } else {
                EXPECT_NEAR(slack, c.Expected, 0.02f) << c.Name;
            }
        }
        for (Trap* t : engine::FindObjectsOfType<Trap>()) engine::DestroyImmediate(t->gameObject());
    }
}

}  // namespace
