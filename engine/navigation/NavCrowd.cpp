/*
 * Simulates the registered agents in one Detour crowd and copies the result back to their
 * transforms. Registering only lists an agent and installs the per-frame system; Join snaps it to
 * the mesh and gives it a crowd slot, and State follows the slot index kept in _crowdIndex. Update
 * pushes changed agent settings into the crowd, steps it, then writes position, facing and arrival
 * back. The crowd has a fixed capacity and is tied to one mesh, so both growth and a mesh change
 * rebuild it and join the agents again under new indices.
 */
#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/NavMeshData.h"

namespace engine {
namespace {

constexpr int InitialCapacity = 32;
// Passed to dtCrowd::init, which sizes its polygon search box and proximity grid from it.
// MakeParams does not clamp an agent's radius to it.
constexpr float MaxAgentRadius = 1.f;
// Long frames are cut into short crowd steps (a single long step scatters agents), and a
// very long frame is shortened: better to lose time than to tunnel through walls.
constexpr float MaxFrameTime = 0.25f;
constexpr float MaxStepTime = 0.05f;

// The crowd comes from dtAllocCrowd, so it has to be released through Detour's allocator and not
// with delete.
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
int capacity = 0;
// Occupied slots in the current crowd, which can be fewer than the registered agents. Join
// compares it with capacity to decide when to grow.
int members = 0;
uint64_t updates = 0;
bool systemAdded = false;
std::vector<Ref<NavMeshAgent>> agents;
std::vector<dtCrowdAgent*> resting;  // scratch of Update

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// A stopped or arrived agent keeps its slot and its path and is merely limited to speed zero. A
// negative Speed counts as zero too.
float EffectiveSpeed(const NavMeshAgent& a, bool stopped, bool arrived) {
    return stopped || arrived ? 0.f : std::max(a.Speed, 0.f);
}

// The floors keep zero or negative sizes out of the crowd. The ranges scale with the clamped
// radius: 0.5 gives a collision query range of 4 and a path optimization range of 15.
dtCrowdAgentParams MakeParams(const NavMeshAgent& a, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.Radius, 0.05f);
    p.height = std::max(a.Height, 0.1f);
    p.maxAcceleration = std::max(a.Acceleration, 0.f);
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    // Avoidance is switched on again by every new set of parameters, so SetAvoidance has to run
    // after they are applied.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Avoidance samples velocities up to the speed the agent wants. A halted agent that follows a
// path wants none: every sample is zero and so is the answer, so it is spared the sampling. One
// without a path keeps it, as it may still step aside at the speed it last wanted.
void SetAvoidance(dtCrowdAgent& ag) {
    const bool halted = ag.params.maxSpeed == 0.f && ag.desiredSpeed == 0.f &&
                        ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    if (halted) ag.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    else ag.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

// Relies on SetAvoidance having run this frame, since a cleared avoidance flag is its record of an
// agent halted on a path. The exact zero test keeps a braking agent in the simulation until it has
// fully stopped.
bool IsAtRest(const dtCrowdAgent& ag) {
    return ag.state == DT_CROWDAGENT_STATE_WALKING && !(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) &&
           ag.vel[0] == 0.f && ag.vel[1] == 0.f && ag.vel[2] == 0.f;
}

// Placement tolerance: radius 0.8 and height 1.8 give 1.6 sideways and 2 vertically.
Vector3 PlacementExtents(const NavMeshAgent& a) {
    float r = std::max(1.f, a.Radius * 2.f);
    return Vector3(r, std::max(2.f, a.Height), r);
}

// Distance left when the path's end is among the crowd's look-ahead corners; -1 otherwise.
float DistanceThroughCorners(const dtCrowdAgent& ag) {
    // The empty case comes first because the flag lookup would otherwise read corner -1. Detour
    // looks only a few corners ahead, so on a long path the last one is a waypoint and the
    // remaining length is unknown.
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.f;
    float total = 0.f;
    Vector3 from = ToVector(ag.npos);
    // From (0,0,0) with corners (3,0,0) and (3,0,4) the sum is 3 + 4 = 7.
    for (int i = 0; i < ag.ncorners; ++i) {
        Vector3 to = ToVector(&ag.cornerVerts[i * 3]);
        total += glm::length(to - from);
        from = to;
    }
    return total;
}

// Turns by at most maxDegrees: with 90 degrees to go and 6 allowed, slerp gets the fraction 6/90.
// Tiny angles return the target directly, which also avoids dividing by almost zero.
Quaternion TurnToward(const Quaternion& current, const Quaternion& target, float maxDegrees) {
    float angle = Quat::Angle(current, target);
    if (angle <= maxDegrees || angle < 1e-3f) return target;
    return glm::slerp(current, target, maxDegrees / angle);
}

}  // namespace

void NavCrowd::EnsureSystem() {
    if (systemAdded) return;
    systemAdded = true;
    PlayerLoop::AddSystem(LoopPhase::Update, [] { Update(Time::DeltaTime()); });
}

void NavCrowd::Register(NavMeshAgent* agent) {
    EnsureSystem();
    for (auto& a : agents)
        if (a == agent) return;
    agents.emplace_back(agent);
}

// Leaves before the entry is erased; otherwise the slot would stay occupied and members would
// count an agent that is no longer listed.
void NavCrowd::Unregister(NavMeshAgent* agent) {
    Leave(agent);
    std::erase_if(agents, [agent](const Ref<NavMeshAgent>& a) { return !a || a == agent; });
}

// The pointer refers to storage inside the crowd, so it must not be kept across Recreate or
// OnMeshChanged.
dtCrowdAgent* NavCrowd::State(const NavMeshAgent* agent) {
    if (!crowd || !agent || agent->_crowdIndex < 0) return nullptr;
    dtCrowdAgent* ag = crowd->getEditableAgent(agent->_crowdIndex);
    return ag && ag->active ? ag : nullptr;
}

uint64_t NavCrowd::UpdateCount() { return updates; }
int NavCrowd::AgentCount() { return crowd ? members : 0; }

bool NavCrowd::Join(NavMeshAgent* agent, const Vector3& navPosition) {
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh || !agent) return false;
    dtQueryFilter all;
    Vector3 snapped;
    if (!mesh->FindNearest(navPosition, PlacementExtents(*agent), all, snapped)) {
        if (!agent->_warnedOffMesh)
            Log::Warning("NavMeshAgent on \"", agent->gameObject()->Name(), "\" is not close enough to the ",
                         "navigation mesh at (", navPosition.x, ", ", navPosition.y, ", ", navPosition.z, ")");
        agent->_warnedOffMesh = true;
        return false;
    }
    // Gives up the old slot before a possible Recreate, which would otherwise carry this agent
    // over as well and leave it with two slots.
    Leave(agent);
    // Capacity doubles when full: 32, then 64, then 128.
    if (!crowd || members >= capacity) Recreate(std::max(InitialCapacity, capacity * 2));
    if (!crowd) return false;
    float speed = EffectiveSpeed(*agent, agent->_isStopped, false);
    dtCrowdAgentParams params = MakeParams(*agent, speed);
    const float p[3] = {snapped.x, snapped.y, snapped.z};
    int index = crowd->addAgent(p, &params);
    if (index < 0) {
        Log::Error("The navigation crowd refused the agent on \"", agent->gameObject()->Name(), "\"");
        return false;
    }
    ++members;
    agent->_crowdIndex = index;
    agent->_arrived = false;
    agent->_warnedOffMesh = false;
    // Records what the crowd was given, so Update sends parameters again only when one of these
    // values changes.
    agent->_appliedSpeed = speed;
    agent->_appliedAcceleration = agent->Acceleration;
    agent->_appliedRadius = agent->Radius;
    agent->_appliedHeight = agent->Height;
    ++agent->_pathVersion;
    return true;
}

void NavCrowd::Leave(NavMeshAgent* agent) {
    if (!agent || agent->_crowdIndex < 0) return;
    if (crowd) {
        crowd->removeAgent(agent->_crowdIndex);
        --members;
    }
    agent->_crowdIndex = -1;
    ++agent->_pathVersion;
}

void NavCrowd::Resume(NavMeshAgent* agent) {
    if (agent->_hasDestination && !agent->SetDestination(agent->_destination)) agent->_hasDestination = false;
}

void NavCrowd::ResetTarget(NavMeshAgent* agent) {
    if (State(agent)) crowd->resetMoveTarget(agent->_crowdIndex);
}

// Also used for the first crowd, when there is nobody to move. Without a mesh, or when setup
// fails, no crowd remains and the listed agents have index -1.
void NavCrowd::Recreate(int newCapacity) {
    // Everyone in the old crowd moves to the new one where they stand, keeping their destination.
    struct Member {
        Ref<NavMeshAgent> Agent;
        Vector3 Position;
    };
    std::vector<Member> moving;
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (auto& ref : agents) {
        NavMeshAgent* a = ref.Get();
        // Positions are copied out now because the old crowd, and the agent states inside it, are
        // freed below.
        if (const dtCrowdAgent* ag = State(a)) moving.push_back({ref, ToVector(ag->npos)});
        a->_crowdIndex = -1;
    }
    crowd.reset();
    members = 0;
    capacity = 0;
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh) return;
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(newCapacity, MaxAgentRadius, mesh->Mesh())) {
        Log::Error("Could not set up the navigation crowd for ", newCapacity, " agents");
        crowd.reset();
        return;
    }
    capacity = newCapacity;
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    // A new slot has no target, so each agent needs Resume after its Join. The new capacity
    // exceeds the number of agents moved, so these joins do not grow the crowd again.
    for (auto& m : moving)
        if (NavMeshAgent* a = m.Agent.Get(); a && Join(a, m.Position)) Resume(a);
}

void NavCrowd::OnMeshChanged() {
    // Positions on the old mesh (or, for agents that were off it, their transforms) carry over.
    struct Member {
        Ref<NavMeshAgent> Agent;
        Vector3 Position;
    };
    std::vector<Member> all;
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (auto& ref : agents) {
        NavMeshAgent* a = ref.Get();
        const dtCrowdAgent* ag = State(a);
        // Subtracting BaseOffset undoes the offset Update adds, giving the point at mesh height.
        Vector3 p = ag ? ToVector(ag->npos) : a->transform()->Position() - Vector3(0, a->BaseOffset, 0);
        all.push_back({ref, p});
        // With the index cleared, Recreate finds no agents to move, and each one is joined just
        // once, in the last loop here.
        a->_crowdIndex = -1;
        ++a->_pathVersion;
    }
    crowd.reset();
    members = 0;
    capacity = 0;
    if (!NavMeshData::Current()) return;
    // Doubles until everyone fits: 40 agents give 64 slots.
    int wanted = InitialCapacity;
    while (wanted < static_cast<int>(all.size())) wanted *= 2;
    Recreate(wanted);
    for (auto& m : all)
        if (NavMeshAgent* a = m.Agent.Get(); a && Join(a, m.Position)) Resume(a);
}

void NavCrowd::Update(float deltaTime) {
    NavMeshData::Current();  // drops the mesh of an unloaded level
    if (!crowd) return;
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });

    // Runs even while time is frozen, so changed settings reach the crowd before the next step.
    for (auto& ref : agents) {
        NavMeshAgent* a = ref.Get();
        dtCrowdAgent* ag = State(a);
        if (!ag) continue;
        float speed = EffectiveSpeed(*a, a->_isStopped, a->_arrived);
        if (speed != a->_appliedSpeed || a->Acceleration != a->_appliedAcceleration || a->Radius != a->_appliedRadius ||
            a->Height != a->_appliedHeight) {
            dtCrowdAgentParams params = MakeParams(*a, speed);
            crowd->updateAgentParameters(a->_crowdIndex, &params);
            a->_appliedSpeed = speed;
            a->_appliedAcceleration = a->Acceleration;
            a->_appliedRadius = a->Radius;
            a->_appliedHeight = a->Height;
        }
        SetAvoidance(*ag);
    }

    // Time scale 0 freezes the crowd.
    if (!(deltaTime > 0.f)) return;
    // A frame of 0.12 s becomes ceil(2.4) = 3 steps of 0.04 s; a frame of 1 s is cut to 0.25 s and
    // runs as 5 steps.
    float dt = std::min(deltaTime, MaxFrameTime);
    int steps = static_cast<int>(std::ceil(dt / MaxStepTime));
    float step = dt / static_cast<float>(steps);
    // Agents halted on their path and at rest have nothing to steer: the crowd passes them by
    // for this frame (others still see them, avoid them and push off them).
    resting.clear();
    for (auto& ref : agents)
        if (dtCrowdAgent* ag = State(ref.Get()); ag && IsAtRest(*ag)) {
            // dtCrowd::update skips agents that are not in the walking state. The state must be
            // put back right after stepping, because the loop below and the next IsAtRest check
            // both require it.
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            resting.push_back(ag);
        }
    for (int i = 0; i < steps; ++i) crowd->update(step, nullptr);
    for (dtCrowdAgent* ag : resting) ag->state = DT_CROWDAGENT_STATE_WALKING;
    ++updates;

    for (auto& ref : agents) {
        NavMeshAgent* a = ref.Get();
        const dtCrowdAgent* ag = State(a);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        if (a->_hasDestination && a->StoppingDistance > 0.f) {
            float left = DistanceThroughCorners(*ag);
            // Takes effect through EffectiveSpeed in the next Update. An agent pushed back beyond
            // StoppingDistance loses the flag and moves again. An unknown distance of -1 never
            // counts as arrival.
            a->_arrived = left >= 0.f && left <= a->StoppingDistance;
        } else {
            a->_arrived = false;
        }

        Transform* t = a->transform();
        Vector3 position = ToVector(ag->npos) + Vector3(0, a->BaseOffset, 0);
        Vector3 current = t->Position();
        // Skips moves of under about 0.00001 units, so a standing agent does not touch its
        // transform each frame.
        if (glm::dot(position - current, position - current) > 1e-10f) t->SetPosition(position);

        Vector3 flat(ag->vel[0], 0.f, ag->vel[2]);
        // Below 0.1 units per second the agent keeps its facing. This also keeps a zero vector
        // away from normalize.
        if (a->AngularSpeed > 0.f && glm::dot(flat, flat) > 0.01f) {
            Quaternion rotation = t->Rotation();
            Quaternion target = Quat::LookRotation(glm::normalize(flat));
            // Uses the shortened frame time, so turning stays in step with the simulated movement:
            // 120 degrees per second over 0.05 s allows 6 degrees.
            Quaternion turned = TurnToward(rotation, target, a->AngularSpeed * dt);
            if (Quat::Angle(rotation, turned) > 1e-3f) t->SetRotation(turned);
        }
    }
}

}  // namespace engine
