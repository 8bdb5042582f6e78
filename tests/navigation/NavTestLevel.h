#pragma once
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/NavMeshGeometry.h"
#include "support/EngineFixture.h"

// A 20 x 20 m floor (top at y = 0) split by a wall along x = 0 that leaves a gap for z > 6.
struct NavTestLevel {
    static constexpr float WallHalfThickness = 0.25f;
    static constexpr float WallEndZ = 6.f;

    static engine::NavMeshGeometry Geometry() {
        engine::NavMeshGeometry g;
        g.AddBounds({-10, -0.5f, -10}, {10, 0, 10});
        g.AddBounds({-WallHalfThickness, 0, -10}, {WallHalfThickness, 2.5f, WallEndZ});
        return g;
    }
    static bool Bake() {
        engine::NavMeshGeometry g = Geometry();
        return engine::NavMesh::Build(g.Vertices(), g.Triangles());
    }
};

// A fresh world and no navigation mesh before and after every test.
class NavFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::NavMesh::Clear();
        engine::NavMesh::SetBuildSettings({});
    }
    void TearDown() override {
        engine::NavMesh::Clear();
        EngineFixture::TearDown();
    }

    static engine::NavMeshAgent* MakeAgent(const engine::Vector3& at, const char* name = "Agent") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::NavMeshAgent>();
    }
    // Steps until the agent is within `distance` of the end of its path; false after `seconds`.
    static bool WalkUntil(engine::NavMeshAgent* agent, float distance, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (agent->RemainingDistance() <= distance) return true;
            Step();
        }
        return agent->RemainingDistance() <= distance;
    }
};
