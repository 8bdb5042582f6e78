/*
 * Checks how a NavMeshAgent walks, halts, avoids others and keeps its path on a small baked level
 * with a wall. The mesh is baked before each test; agents are placed on it, given a destination
 * and stepped at 60 frames per second, and then their position, velocity and remaining distance
 * are compared. Several tests take agents off the mesh, by switching them off or clearing it, and
 * look at what survives their return. The mesh is shared, so clearing or baking it affects all
 * living agents at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "navigation/NavTestLevel.h"

using namespace engine;

namespace {

// The straight line from here to Goal runs into the wall near x 0, so the path bends round the
// wall's end. With that corner about 5 m across and 6 m along from either point, the way is 2 *
// sqrt(25 + 36), about 15.6 m, instead of 10.
const Vector3 Start{-5, 0, 0};
const Vector3 Goal{5, 0, 0};

class NavMeshAgentTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        ASSERT_TRUE(NavTestLevel::Bake());
    }
    // An agent walking from Start to Goal for `seconds`.
    NavMeshAgent* Walking(float seconds) {
        NavMeshAgent* agent = MakeAgent(Start);
        EXPECT_TRUE(agent->SetDestination(Goal));
        // At 3.5 m/s one second covers at most 3.5 m of the way, so callers get an agent that is
        // still far from Goal.
        Step(static_cast<int>(seconds * 60));
        return agent;
    }
};

TEST_F(NavMeshAgentTest, ReachesTheGoalAroundTheWallAndMovesItsTransform) {
    NavMeshAgent* agent = MakeAgent(Start);
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Goal));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    // Known at once, measured around the wall's end.
    EXPECT_GT(agent->RemainingDistance(), 2.f * std::sqrt(25.f + 36.f) - 0.5f);
    EXPECT_NEAR(agent->Destination().x, Goal.x, 0.01f);

    Transform* t = agent->transform();
    float previous = agent->RemainingDistance();
    bool wentAround = false;
    int falls = 0, frames = 0;
    // Ends on arrival, or after 15 s if the agent gets stuck.
    for (; frames < 60 * 15 && agent->RemainingDistance() > 0.5f; ++frames) {
        Step();
        Vector3 p = t->Position();
        // Never through the wall.
        if (std::fabs(p.x) < NavTestLevel::WallHalfThickness + agent->Radius * 0.5f) {
            // This close to the wall's middle plane the agent may only be past its end. The band
            // uses half the radius, which leaves some room for cutting the corner.
            ASSERT_GT(p.z, NavTestLevel::WallEndZ) << "frame " << frames;
        }
        wentAround |= p.z > NavTestLevel::WallEndZ;
        if (agent->RemainingDistance() < previous) ++falls;
        previous = agent->RemainingDistance();
        if (frames % 20 == 0) {
            // Along the path, as a fresh path from here measures it.
            NavMeshPath fresh;
            // The agent's own figure must match a newly computed path from where it stands, so a
            // distance that merely counts down would not pass.
            ASSERT_TRUE(NavMesh::CalculatePath(p, Goal, fresh));
            EXPECT_NEAR(agent->RemainingDistance(), fresh.Length(), 0.25f) << "frame " << frames;
        }
    }
    EXPECT_LE(agent->RemainingDistance(), 0.5f);
    EXPECT_TRUE(wentAround);
    // One frame in ten may fail to shorten the way. For 280 frames the limit is 252, so at least
    // 253 have to.
    EXPECT_GT(falls, frames * 9 / 10);
    EXPECT_LT(glm::length(t->Position() - Goal), 0.6f);
    // 15.6 m at 3.5 m/s takes about 4.5 s.
    EXPECT_LT(frames, 60 * 7);
    // Heading follows the motion: the last stretch runs toward -z and +x.
    EXPECT_GT(t->Forward().x, 0.f);
}

TEST_F(NavMeshAgentTest, SpeedAndBaseOffsetShapeTheWalk) {
    NavMeshAgent* agent = MakeAgent(Start);
    agent->Speed = 1.f;
    agent->BaseOffset = 1.f;
    // The route runs along x -5, clear of the wall, and is 8 m long. After 2 s at 1 m/s the agent
    // is still far from braking for the goal.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    Step(120);
    Vector3 p = agent->transform()->Position();
    EXPECT_NEAR(p.y, 1.f, 0.15f);
    // About 2 m in 2 s at 1 m/s, less the time to accelerate.
    EXPECT_GT(p.z, 1.5f);
    EXPECT_LT(p.z, 2.1f);
    EXPECT_NEAR(glm::length(agent->Velocity()), 1.f, 0.05f);
    EXPECT_NEAR(agent->Destination().z, 8.f, 0.01f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceHaltsShortOfTheGoal) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -5});
    agent->StoppingDistance = 2.f;
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    // Six seconds are far more than the 8 m up to the stopping distance take, so the agent has
    // come to rest.
    Step(60 * 6);
    EXPECT_LE(agent->RemainingDistance(), 2.f);
    // Braking may carry the agent somewhat past the 2 m mark, but not by more than 0.8 m.
    EXPECT_GT(agent->RemainingDistance(), 1.2f);
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f);
    EXPECT_TRUE(agent->HasPath());
}

// Both ways the game halts an agent: the stop flag and speed 0. The path stays and walking resumes.
TEST_F(NavMeshAgentTest, StopFlagAndZeroSpeedHaltTheAgentOnItsPath) {
    // Pairs a way of halting with the one that undoes it. The lambdas capture nothing and so
    // convert to plain function pointers; the name tells the cases apart in failure messages.
    struct Case {
        const char* Name;
        void (*Halt)(NavMeshAgent*);
        void (*Resume)(NavMeshAgent*);
    };
    const Case cases[] = {
        {"stop flag", [](NavMeshAgent* a) { a->SetIsStopped(true); }, [](NavMeshAgent* a) { a->SetIsStopped(false); }},
        {"speed 0", [](NavMeshAgent* a) { a->Speed = 0.f; }, [](NavMeshAgent* a) { a->Speed = 3.5f; }},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Walking(1.f);
        c.Halt(agent);
        Step(60);  // braking
        // Taken after the braking second, so the next 60 frames measure standing still and not the
        // slowing down.
        Vector3 halted = agent->transform()->Position();
        float remaining = agent->RemainingDistance();
        Step(60);
        EXPECT_LT(glm::length(agent->transform()->Position() - halted), 0.01f) << c.Name;
        EXPECT_LT(glm::length(agent->Velocity()), 0.01f) << c.Name;
        EXPECT_TRUE(agent->HasPath()) << c.Name;
        EXPECT_NEAR(agent->RemainingDistance(), remaining, 0.01f) << c.Name;
        // Shows that the agent was halted on its way and had not simply arrived.
        EXPECT_GT(remaining, 3.f) << c.Name;

        c.Resume(agent);
        EXPECT_TRUE(WalkUntil(agent, 0.5f, 10.f)) << c.Name;
        // The next case walks the same route, so this agent must be gone at once and not stand at
        // the goal.
        DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, WalkersGoRoundAnAgentHaltedOnItsPath) {
    NavMeshAgent* halted = MakeAgent({-5, 0, 0}, "Halted");
    ASSERT_TRUE(halted->SetDestination({-5, 0, 5}));
    // Stopped before the first step, so it holds its path but never leaves z 0, in the middle of
    // the walker's straight line from z -6 to 6.
    halted->SetIsStopped(true);
    Step(60);
    ASSERT_LT(glm::length(halted->Velocity()), 1e-3f);
    NavMeshAgent* walker = MakeAgent({-5, 0, -6}, "Walker");
    ASSERT_TRUE(walker->SetDestination({-5, 0, 6}));
    float closest = 100.f;
    for (int i = 0; i < 60 * 8 && walker->RemainingDistance() > 0.5f; ++i) {
        Step();
        Vector3 d = walker->transform()->Position() - halted->transform()->Position();
        // Measured on the ground plane only, so a difference in height cannot hide a collision.
        closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
    }
    EXPECT_LE(walker->RemainingDistance(), 0.5f);
    // Two radii of 0.5 m: brushing past is fine, walking through is not.
    EXPECT_GT(closest, 0.7f);
}

// Both switches take the agent out of the crowd where it stands; switching back resumes its walk.
TEST_F(NavMeshAgentTest, SwitchedOffAgentsHoldTheirPlaceAndResume) {
    struct Case {
        const char* Name;
        void (*Set)(NavMeshAgent*, bool);
    };
    const Case cases[] = {
        {"component", [](NavMeshAgent* a, bool on) { a->SetEnabled(on); }},
        {"object", [](NavMeshAgent* a, bool on) { a->gameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Walking(1.f);
        c.Set(agent, false);
        Vector3 held = agent->transform()->Position();
        // While off, the agent reports no path, no distance and no speed, yet it remembers its
        // destination for the return.
        EXPECT_FALSE(agent->IsOnNavMesh()) << c.Name;
        EXPECT_FALSE(agent->HasPath()) << c.Name;
        EXPECT_EQ(agent->RemainingDistance(), 0.f) << c.Name;
        EXPECT_EQ(agent->Velocity(), Vector3(0)) << c.Name;
        Step(60);
        EXPECT_EQ(agent->transform()->Position(), held) << c.Name;
        // Orders given while off are refused. They do not replace the remembered destination
        // either, since the walk to Goal resumes below.
        EXPECT_FALSE(agent->SetDestination(Goal)) << c.Name;
        EXPECT_FALSE(agent->Warp(Goal)) << c.Name;

        c.Set(agent, true);
        // Checked without a step in between: switching on puts the agent back on the mesh and
        // restores its path within the call.
        EXPECT_TRUE(agent->IsOnNavMesh()) << c.Name;
        EXPECT_TRUE(agent->HasPath()) << c.Name;
        EXPECT_LT(glm::length(agent->transform()->Position() - held), 0.01f) << c.Name;
        EXPECT_TRUE(WalkUntil(agent, 0.5f, 10.f)) << c.Name;
        DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, ReenabledAgentStartsFromWhereItsTransformWasPut) {
    NavMeshAgent* agent = Walking(0.5f);
    agent->SetEnabled(false);
    // Moved while off. On its return the agent must take its place from the transform and not from
    // where it last walked.
    agent->transform()->SetPosition({-5, 0, 8});
    agent->SetEnabled(true);
    Step();
    // The agent resumes its walk straight away, and one frame at 3.5 m/s is about 0.06 m, so the
    // limit allows for that step.
    EXPECT_LT(glm::length(agent->transform()->Position() - Vector3(-5, 0, 8)), 0.2f);
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndDropsThePath) {
    NavMeshAgent* agent = Walking(0.5f);
    agent->BaseOffset = 0.5f;
    // The height of 1.5 is only a starting point for finding the mesh. The agent ends at mesh
    // height plus the offset of 0.5, which is why the offset is set first.
    ASSERT_TRUE(agent->Warp({5, 1.5f, -5}));
    // On the mesh below, raised by the offset, at once.
    Vector3 p = agent->transform()->Position();
    EXPECT_NEAR(p.x, 5.f, 0.01f);
    EXPECT_NEAR(p.z, -5.f, 0.01f);
    EXPECT_NEAR(p.y, 0.5f, 0.15f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    // Half a second in which neither the old path nor leftover speed may carry the agent away.
    Step(30);
    EXPECT_LT(glm::length(agent->transform()->Position() - p), 0.05f);

    // Nowhere near the mesh: refused, nothing moves.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->transform()->Position(), p);

    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    EXPECT_TRUE(WalkUntil(agent, 0.5f, 10.f));
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* agent = Walking(0.5f);
    // The scale is global, so it has to go back to 1 before the test can see walking resume.
    Time::SetTimeScale(0.f);
    Vector3 frozen = agent->transform()->Position();
    float remaining = agent->RemainingDistance();
    Step(120);
    // Exact equality is right here, as no game time passes at all.
    EXPECT_EQ(agent->transform()->Position(), frozen);
    EXPECT_EQ(agent->RemainingDistance(), remaining);
    Time::SetTimeScale(1.f);
    Step(10);
    // Ten frames at 3.5 m/s would be 0.58 m; the lower limit leaves room for speeding up.
    EXPECT_GT(glm::length(agent->transform()->Position() - frozen), 0.3f);
}

TEST_F(NavMeshAgentTest, ResetPathAndDestinationsOffTheMesh) {
    NavMeshAgent* agent = Walking(0.5f);
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    // Dropping the path does not stop the agent dead; it gets a second to brake before its place
    // is recorded.
    Step(60);
    Vector3 halted = agent->transform()->Position();
    Step(30);
    EXPECT_LT(glm::length(agent->transform()->Position() - halted), 0.01f);

    // Far from any mesh point: refused, no path.
    EXPECT_FALSE(agent->SetDestination({40, 0, 40}));
    // Comparisons with NaN are false, so a plain distance limit can let it through; it is tested
    // as a case of its own.
    EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_FALSE(agent->HasPath());
    // A point inside the wall walks to the nearest reachable spot beside it.
    ASSERT_TRUE(agent->SetDestination({0, 1, -3}));
    EXPECT_TRUE(WalkUntil(agent, 0.5f, 10.f));
    // Either side of the wall is accepted, as the absolute value shows; only ending inside it is
    // wrong.
    EXPECT_GT(std::fabs(agent->transform()->Position().x), NavTestLevel::WallHalfThickness);
}

TEST_F(NavMeshAgentTest, ChasingAMovingTargetFollowsIt) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -8});
    Vector3 target{-5, 0, -4};
    for (int i = 0; i < 300; ++i) {
        // The target moves 300 * 0.02 = 6 m, from z -4 to 2, so the cap at 9 is never reached.
        target.z = std::min(target.z + 0.02f, 9.f);  // 1.2 m/s, slower than the agent
        // A new destination in every frame must not make the agent start over, or it would never
        // close the 4 m gap.
        ASSERT_TRUE(agent->SetDestination(target));
        Step();
    }
    EXPECT_NEAR(agent->Destination().z, target.z, 0.01f);
    EXPECT_LT(glm::length(agent->transform()->Position() - target), 1.f);
    // There is no corner between the two, so the distance along the path equals the straight one.
    EXPECT_NEAR(agent->RemainingDistance(), glm::length(agent->transform()->Position() - target), 0.05f);
}

TEST_F(NavMeshAgentTest, AgentsMadeBeforeTheBakeJoinWhenTheMeshArrives) {
    // Removes the mesh baked in SetUp, so that the agent is created with none.
    NavMesh::Clear();
    NavMeshAgent* agent = MakeAgent(Start);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Goal));
    Step(10);
    EXPECT_EQ(agent->transform()->Position(), Start);

    ASSERT_TRUE(NavTestLevel::Bake());
    // No step lies between the bake and this check: baking itself takes in the agents that were
    // waiting.
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Goal));
    Step(60);
    // Clearing the mesh leaves agents standing; a new bake picks them up with their destination.
    NavMesh::Clear();
    Vector3 held = agent->transform()->Position();
    EXPECT_FALSE(agent->IsOnNavMesh());
    Step(30);
    EXPECT_EQ(agent->transform()->Position(), held);
    ASSERT_TRUE(NavTestLevel::Bake());
    // The path is back without a new SetDestination call, and again before any step.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(WalkUntil(agent, 0.5f, 10.f));
}

TEST_F(NavMeshAgentTest, ManyAgentsAllWalk) {
    // More than the crowd first makes room for.
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> starts;
    for (int i = 0; i < 70; ++i) {
        // Seven columns and ten rows, 1.3 m apart: x runs from -9 to -1.2 and z from -9 to 2.7.
        // With a radius of 0.3, neighbours start 0.7 m clear of each other.
        Vector3 p{-9 + (i % 7) * 1.3f, 0, -9 + (i / 7) * 1.3f};
        NavMeshAgent* a = MakeAgent(p);
        a->Radius = 0.3f;
        ASSERT_TRUE(a->IsOnNavMesh()) << i;
        ASSERT_TRUE(a->SetDestination(p + Vector3(0, 0, 6))) << i;
        agents.push_back(a);
        starts.push_back(p);
    }
    Step(120);
    float moved = 0.f;
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->HasPath()) << i;
        moved += glm::length(agents[i]->transform()->Position() - starts[i]);
    }
    // Each agent has 6 m to go. The average is tested rather than each one, because some may be
    // held up by those ahead of them.
    EXPECT_GT(moved / agents.size(), 3.f);
}

TEST_F(NavMeshAgentTest, DestroyedAgentsAndAClearedWorldLeaveTheCrowd) {
    NavMeshAgent* a = Walking(0.2f);
    NavMeshAgent* b = MakeAgent({-5, 0, -5}, "Other");
    ASSERT_TRUE(b->SetDestination({-5, 0, 5}));
    Destroy(a->gameObject());
    Step(30);
    // Removing one agent must not disturb the path of another that stays.
    EXPECT_TRUE(b->HasPath());
    // Ends the world with everything in it, so the pointers a and b must not be used from here on.
    PlayerLoop::ResetForTests();
    Step(5);
    // The mesh went with the world; a new agent in the fresh world works on a new one.
    EXPECT_FALSE(NavMesh::IsBuilt());
    ASSERT_TRUE(NavTestLevel::Bake());
    NavMeshAgent* c = MakeAgent(Start);
    ASSERT_TRUE(c->SetDestination({-5, 0, 5}));
    EXPECT_TRUE(WalkUntil(c, 0.5f, 10.f));
}

TEST_F(NavMeshAgentTest, RegisteredFieldsAreCopied) {
    const ComponentType* type = ComponentRegistry::Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    // These names are how the fields are looked up in the registered type.
    for (const char* field :
         {"Speed", "AngularSpeed", "Acceleration", "StoppingDistance", "Radius", "Height", "BaseOffset", "AutoBraking"})
        EXPECT_NE(type->FindField(field), nullptr) << field;

    NavMeshAgent* original = MakeAgent(Start);
    // A field missed by the copy would keep its default and fail below; the speed would read 3.5
    // instead of 6.
    original->Speed = 6.f;
    original->StoppingDistance = 0.7f;
    original->BaseOffset = 1.f;
    original->AutoBraking = false;
    // The height of 1 equals the base offset, so the copy stands over a mesh at y 0 just as a
    // walking agent would.
    GameObject* copy = Instantiate(original->gameObject(), Vector3(-5, 1, -5), Quat::Identity);
    auto* agent = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed, 6.f);
    EXPECT_EQ(agent->StoppingDistance, 0.7f);
    EXPECT_EQ(agent->BaseOffset, 1.f);
    EXPECT_FALSE(agent->AutoBraking);
    // The copy joins the crowd where it was put.
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({-5, 0, 5}));
}

}  // namespace
