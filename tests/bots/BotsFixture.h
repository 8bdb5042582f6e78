/*
 * Prepares the world that the bot tests run in. SetUp only puts global state in order: assets,
 * prefs, save, random seed, an empty mesh and the play id. The test then calls BuildRoom,
 * MakeMission and Spawn, in that order if the bots are to find a mesh and hiding points from the
 * start; a test may leave one out or call it late to try that case.
 */
#pragma once
#include <string>
#include <vector>

#include "data/VexSave.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "game/GameContext.h"
#include "game/match/Mission.h"
#include "support/EngineFixture.h"

// A small walled room with a baked navigation mesh, the real bot templates, and a match
// controller on a plain (non-tutorial) row that only answers the bots' queries.
class BotsFixture : public EngineFixture {
protected:
    static constexpr int NonTutorialPlayId = 10;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::PlayerPrefs::Close();
        VexSave::Init();
        VexSave::SetFirstTutorial();  // no first-match card holding the match
        // A fixed seed makes the random choices repeat from run to run, which tests that count
        // them rely on.
        engine::Random::InitState(4242);
        engine::NavMesh::Clear();
        GameContext::PlayId = NonTutorialPlayId;
    }
    void TearDown() override {
        // The base goes first, so the mesh and the prefs still exist while it runs.
        EngineFixture::TearDown();
        engine::NavMesh::Clear();
        engine::PlayerPrefs::Close();
        GameContext::PlayId = 0;
    }

    // `at` is the centre of the box and `size` its full edge lengths, so a wall 3 high must be
    // centred at y = 1.5 to stand on the floor.
    static engine::GameObject* Block(const std::string& name, const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->Size = size;
        go->SetStatic(true);
        return go;
    }
    // 30 x 30 floor with outer walls; the mesh is baked from them.
    static void BuildRoom(bool innerWall = false) {
        Block("Floor", {0, -0.5f, 0}, {30, 1, 30});
        // The walls are 1 thick and centred at 15.5, so their inner faces meet the floor's edge at
        // 15. Their length of 32 closes the corners.
        Block("WallN", {0, 1.5f, 15.5f}, {32, 3, 1});
        Block("WallS", {0, 1.5f, -15.5f}, {32, 3, 1});
        Block("WallE", {15.5f, 1.5f, 0}, {1, 3, 32});
        Block("WallW", {-15.5f, 1.5f, 0}, {1, 3, 32});
        if (innerWall) Block("InnerWall", {0, 1.5f, 4}, {3, 3, 0.4f});
        // A failed assertion leaves only this function; the calling test carries on without a
        // mesh.
        ASSERT_TRUE(engine::NavMesh::BakeFromScene());
    }
    static engine::Transform* Point(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // The match controller, started, with these hiding points.
    static Mission* MakeMission(const std::vector<engine::Transform*>& hidePoints) {
        engine::GameObject* go = engine::GameObject::Create("Mission");
        Mission* mission = go->AddComponent<Mission>();
        // The points must be in the list before the step that starts the mission.
        SetHidePoints(mission, hidePoints);
        Step();
        return mission;
    }
    // Replaces the whole list. Called in mid-test, it changes what bots can be given from then on,
    // not the point a bot already holds.
    static void SetHidePoints(Mission* mission, const std::vector<engine::Transform*>& points) {
        mission->PointHideList.clear();
        for (engine::Transform* t : points) mission->PointHideList.emplace_back(t);
    }
    template <typename T>
    static T* Spawn(const std::string& path, const engine::Vector3& at, float yaw = 0.f) {
        engine::GameObject* original = engine::Resources::Load(path);
        // ASSERT cannot be used in a function that returns a value, so a missing template is
        // recorded as a failure and the caller gets null.
        EXPECT_NE(original, nullptr) << path;
        if (!original) return nullptr;
        engine::GameObject* go = engine::Instantiate(original, at, engine::Quat::Euler({0, yaw, 0}));
        return go->GetComponent<T>();
    }
    // Rounds to the nearest frame at 60 a second; plain truncation would lose a frame when the
    // product falls just short of a whole number.
    static void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};
