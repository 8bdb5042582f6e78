#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Moves its object over the navigation mesh as a member of the crowd, steering around walls
// and other agents. The agent is authoritative: each frame it writes its position (raised by
// BaseOffset) and its heading into the transform; use Warp to teleport it.
// Disabling the component (or deactivating the object) takes the agent out of the crowd where it
// stands; enabling it again puts it back at the transform's position and resumes its destination.
class NavMeshAgent : public Component {
public:
    float Speed = 3.5f;            // metres per second
    float AngularSpeed = 120.f;    // degrees per second the heading turns toward the motion
    float Acceleration = 8.f;      // metres per second squared
    float StoppingDistance = 0.f;  // halts this far (along the path) from the destination
    float Radius = 0.5f;
    float Height = 2.f;
    float BaseOffset = 0.f;  // height of the transform above the mesh
    // Kept for content; the crowd always slows down over the last two radii of a path.
    bool AutoBraking = true;

    // Plans a path to the mesh point nearest `target`. False (and the old path stays) when the
    // agent is disabled or off the mesh, or no mesh point is near the target.
    bool SetDestination(const Vector3& target);
    // The mesh point the agent is heading for; its own position when it has no path.
    Vector3 Destination() const;
    // A stopped agent slows to a halt and keeps its path; clearing the flag carries on along it.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    // Distance along the path corners from the agent to the end of its path (0 without a path).
    float RemainingDistance() const;
    bool HasPath() const;
    // Paths are planned at once, never in the background.
    bool PathPending() const { return false; }
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }
    Vector3 Velocity() const;
    // Moves the agent to the mesh point nearest `position` and drops its path. False, leaving the
    // agent where it was, when no mesh point is near.
    bool Warp(const Vector3& position);
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(DescribeList& out) const override;

private:
    friend class NavCrowd;
    int _crowdIndex = -1;
    bool _isStopped = false;
    bool _hasDestination = false;
    bool _arrived = false;
    bool _warnedOffMesh = false;
    Vector3 _destination{0, 0, 0};
    // The mesh point last found for a destination, on the mesh of that serial (0: none yet).
    uint64_t _nearestMesh = 0;
    Vector3 _nearestTarget{0, 0, 0};
    Vector3 _nearestEnd{0, 0, 0};
    unsigned int _nearestRef = 0;
    // Parameters last handed to the crowd, to notice field changes.
    float _appliedSpeed = -1.f;
    float _appliedAcceleration = -1.f;
    float _appliedRadius = -1.f;
    float _appliedHeight = -1.f;
    // RemainingDistance() is cached until the crowd moves or the path changes. The whole path's
    // corners, with the distance from each to the end, let the crowd's few look-ahead corners
    // stand for the full path on later frames.
    mutable std::vector<Vector3> _corners;
    mutable std::vector<float> _cornerTails;
    mutable uint64_t _cornersPath = 0;
    mutable float _remaining = 0.f;
    mutable uint64_t _remainingTick = ~0ull;
    mutable uint64_t _remainingPath = 0;
    uint64_t _pathVersion = 1;
};

}  // namespace engine
