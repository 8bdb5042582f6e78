/*
 * Bakes navigation meshes from scene objects and checks which colliders become floor or obstacle.
 * The tests set up boxes or a loaded template, bake, and then probe the result with short samples
 * or a walking agent. The mesh is global, so NavFixture clears it around every test. Objects are
 * placed and flagged before the bake.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "navigation/NavTestLevel.h"

using namespace engine;

namespace {

class NavMeshBakeTest : public NavFixture {
protected:
    static GameObject* Box(const char* name, Vector3 position, Vector3 size, bool isStatic = true) {
        GameObject* go = GameObject::Create(name);
        go->SetStatic(isStatic);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->Size = size;
        return go;
    }
    // Free at `p` when the mesh reaches it.
    static bool Walkable(Vector3 p) {
        NavMeshHit hit;
        // The reach is short so that a point under a 2 m box, 1 m from its sides, can't find mesh
        // beside it. Mask 1 selects area 0 alone.
        return NavMesh::SamplePosition(p, hit, 0.3f, 1);
    }
};

TEST_F(NavMeshBakeTest, BakesStaticSolidCollidersOnly) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Scale and a quarter turn: a 1 x 2 x 6 m wall along x through the middle of the +z half.
    GameObject* wall = Box("Wall", {0, 1, 5}, {1, 1, 3});
    // Turned, the wall covers x -3 to 3 and z 4.5 to 5.5. Unturned it would block the probe at z
    // 6.5; unscaled it would end at x 1.5 and leave x 2.5 free.
    wall->transform()->SetLocalScale({1, 2, 2});
    wall->transform()->SetEulerAngles({0, 90, 0});
    // The next four each have one reason to be left out. If baked, each would block the probe at
    // its centre.
    Box("Crate", {-5, 0.5f, -5}, {2, 1, 2}, false);
    Box("Zone", {5, 0.5f, -5}, {2, 1, 2})->GetComponent<BoxCollider>()->IsTrigger = true;
    Box("Hidden", {-5, 0.5f, 5}, {2, 2, 2})->SetActive(false);
    Box("Off", {5, 0.5f, 5}, {2, 2, 2})->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* rock = GameObject::Create("Rock");
    rock->SetStatic(true);
    rock->transform()->SetPosition({0, 1, -5});
    // The bounds span x -1 to 1 and z -6 to -4, so the probe at (0.7, -5.7) lies 0.3 m inside two
    // sides.
    rock->AddComponent<SphereCollider>()->Radius = 1.f;

    ASSERT_TRUE(NavMesh::BakeFromScene());
    EXPECT_GT(NavMesh::LastBakeMilliseconds(), 0.f);
    struct Case {
        const char* Name;
        Vector3 Point;
        bool Free;
    };
    const Case cases[] = {
        {"open floor", {-5, 0, 0}, true},
        {"under the wall", {2.5f, 0, 5}, false},
        {"under the wall's middle", {0, 0, 5}, false},
        {"beside the turned wall", {0, 0, 6.5f}, true},
        {"beyond the wall's scaled end", {3.8f, 0, 5}, true},
        {"a moving crate is not level geometry", {-5, 0, -5}, true},
        {"a trigger is not solid", {5, 0, -5}, true},
        {"an inactive object", {-5, 0, 5}, true},
        {"a disabled collider", {5, 0, 5}, true},
        {"under the rock's bounds", {0.7f, 0, -5.7f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Walkable(c.Point), c.Free) << c.Name;
}

TEST_F(NavMeshBakeTest, NothingStaticToBakeKeepsWhatThereWas) {
    // The fixture has already cleared the mesh, so a refused bake leaves IsBuilt false.
    Box("Crate", {0, 0, 0}, {2, 1, 2}, false);
    EXPECT_FALSE(NavMesh::BakeFromScene());
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::Bake(nullptr));
}

TEST_F(NavMeshBakeTest, BakesALevelTemplateBeforeItIsCopiedIn) {
    WriteAsset("Resources/Levels/Yard.json", R"({"objects": [
        {"name": "Yard", "children": [
            {"name": "Ground", "static": true, "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]},
            {"name": "Wall", "static": true, "position": [0, 1.25, -2],
             "components": [{"type": "BoxCollider", "Size": [0.5, 2.5, 16]}]},
            {"name": "Bot", "position": [-5, 0, 0],
             "components": [{"type": "NavMeshAgent", "Speed": 4}]}
        ]}]})");
    GameObject* level = Resources::Load("Levels/Yard");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(NavMesh::Bake(level));
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_TRUE(Walkable({-5, 0, 0}));

    // The copy's agents find the mesh from their first moment.
    GameObject* yard = Instantiate(level);
    auto* bot = yard->transform()->Find("Bot")->gameObject()->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(bot->IsOnNavMesh());
    EXPECT_EQ(bot->Speed, 4.f);
    ASSERT_TRUE(bot->SetDestination({5, 0, 0}));
    // The detour round the wall's end at z = 6 is about 15.6 m, some 4 s at speed 4, well within
    // the 10 s limit.
    EXPECT_TRUE(WalkUntil(bot, 0.5f, 10.f));
    EXPECT_GT(bot->transform()->Position().x, 4.f);
}

TEST_F(NavMeshBakeTest, UnloadingTheLevelDropsItsMesh) {
    GameObject* level = GameObject::Create("Level");
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {3, 0.5f, 3}, {1, 1, 1});
    floor->transform()->SetParent(level->transform());
    crate->transform()->SetParent(level->transform());
    ASSERT_TRUE(NavMesh::BakeFromScene());
    // Not a child of the level, so the agent outlives it with a destination still set.
    NavMeshAgent* agent = MakeAgent({-3, 0, 0});
    ASSERT_TRUE(agent->SetDestination({3, 0, -3}));

    // Losing part of the level keeps the mesh; losing all of it drops the mesh, and the agent holds.
    DestroyImmediate(crate);
    EXPECT_TRUE(NavMesh::IsBuilt());
    DestroyImmediate(level);
    Step();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(agent->IsOnNavMesh());
    // Read after the frame that drops the mesh, so the next 30 frames must not move the agent at
    // all.
    Vector3 held = agent->transform()->Position();
    Step(30);
    EXPECT_EQ(agent->transform()->Position(), held);
}

}  // namespace
