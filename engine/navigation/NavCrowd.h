#pragma once
#include <cstdint>

#include "engine/core/Math.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

// The DetourCrowd behind every enabled NavMeshAgent (navigation internals). It runs once per
// frame after the components' Update, on scaled time, and follows the current navigation mesh.
class NavCrowd {
public:
    static void Register(NavMeshAgent* agent);
    static void Unregister(NavMeshAgent* agent);
    // The mesh was replaced or cleared: every registered agent moves to the new one (or off).
    static void OnMeshChanged();

    // Puts a registered agent into the crowd at the mesh point nearest `navPosition`; when no mesh
    // point is near, the agent stays as it was and false is returned.
    static bool Join(NavMeshAgent* agent, const Vector3& navPosition);
    static void Leave(NavMeshAgent* agent);
    // A re-joined agent heads for the destination it had (or forgets it when it is out of reach).
    static void Resume(NavMeshAgent* agent);
    // Drops the agent's move request; it slows to a halt.
    static void ResetTarget(NavMeshAgent* agent);

    // nullptr unless the agent is in the crowd.
    static dtCrowdAgent* State(const NavMeshAgent* agent);
    // Crowd updates so far; cached per-agent figures are valid for one update.
    static uint64_t UpdateCount();
    // Agents standing on the mesh now (read-only, for the debug overlay).
    static int AgentCount();

    static void Update(float deltaTime);

private:
    static void EnsureSystem();
    static void Recreate(int capacity);
};

}  // namespace engine
