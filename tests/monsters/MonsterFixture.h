/*
 * Builds a small world for monster tests: a flat floor, a fixed random seed, and helpers that
 * spawn monsters and a player. The floor exists twice, as a navigation mesh for walking and as a
 * box for collisions, and the two must agree in size and height. The mesh is static engine state,
 * so it is cleared both before and after a test.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detail/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/Tags.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Controller.h"
#include "support/EngineFixture.h"

// The game's own monster templates on a flat 40 x 40 m floor with a minimal player character.
class MonsterFixture : public EngineFixture {
protected:
    static constexpr int PlayerLayer = 8;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::Random::InitState(7);
        engine::NavMesh::Clear();
        engine::NavMeshGeometry g;
        g.AddBounds({-20, -0.5f, -20}, {20, 0, 20});
        ASSERT_TRUE(engine::NavMesh::Build(g.Vertices(), g.Triangles()));
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // A box 1 m thick centred at -0.5 has its top at y 0, level with the top of the bounds
        // given to the mesh.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->Size = {40, 1, 40};
    }
    void TearDown() override {
        engine::NavMesh::Clear();
        EngineFixture::TearDown();
    }

    template <typename T>
    T* Spawn(const char* path, const engine::Vector3& at) {
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        // The test gets a copy, so changing its fields leaves the loaded template as it was.
        engine::GameObject* copy = engine::Instantiate(original, at, engine::Quaternion(1, 0, 0, 0));
        return copy->GetComponent<T>();
    }

    // A character the monsters recognise: tag "Player", a P_Catch on its collider, the controller.
    P_Controller* MakePlayer(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag(Tags::Player);
        go->SetLayer(PlayerLayer);
        go->transform()->SetPosition(at);
        auto* walker = go->AddComponent<engine::KinematicWalker>();
        go->AddComponent<P_Catch>();
        auto* shield = engine::GameObject::Create("Shield");
        shield->transform()->SetParent(go->transform());
        // Starts switched off, since monsters cannot catch a player whose shield is active.
        shield->SetActive(false);
        auto* player = go->AddComponent<P_Controller>();
        player->Character = walker;
        player->CharacterMovement = walker;
        player->ShieldReborn = shield;
        player->TimeReborn = 0.5f;
        // Each call adds another listener, so a second player in the same test would make every
        // death count twice.
        P_Callback::Instance()->PlayerDeathCallback.AddListener([this] { ++Deaths; });
        return player;
    }
    static void MoveTo(P_Controller* player, const engine::Vector3& at) {
        player->transform()->SetPosition(at);
        // Passes the new position to physics at once instead of leaving it for a later step.
        engine::Physics::SyncTransforms();
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.1 s gives 6 frames.
    static void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    int Deaths = 0;
};
