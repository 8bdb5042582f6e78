/*
 * Holds one goal and a list of corners, and each Follow call steers the scripted input at the
 * current corner. The corners come from SetGoal, which asks the navigation mesh, or from SetPath,
 * which takes a route worked out beforehand. Whether a corner or the goal is reached is judged on
 * the ground, without height. PathLength, Plan and Length are static and leave the walk in
 * progress alone.
 */
#include "app/autopilot/AutopilotRoute.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "app/autopilot/GroundPlane.h"
#include "game/player/ScriptedPlayerInput.h"

namespace {

// Ground distance at which a corner counts as passed.
constexpr float CornerReach = 0.45f;

}  // namespace

void AutopilotRoute::SetGoal(const engine::Vector3& from, const engine::Vector3& goal, float now, float replanSeconds) {
    // A goal that drifts 0.75 or less counts as the same one: shifted by 0.5, 0.2 seconds after
    // the last plan, it keeps the corners under the default interval.
    bool moved = !_hasGoal || FlatDistance(goal, _goal) > 0.75f;
    if (!moved && now - _plannedAt < replanSeconds) return;
    _hasGoal = true;
    _goal = goal;
    _plannedAt = now;
    _corners.clear();
    _index = 0;
    engine::NavMeshPath path;
    if (engine::NavMesh::IsBuilt() && engine::NavMesh::CalculatePath(from, goal, path) &&
        path.status != engine::NavMeshPathStatus::PathInvalid && path.corners.size() >= 2) {
        // The first corner is the start itself, so it is skipped.
        _corners.assign(path.corners.begin() + 1, path.corners.end());
        // A partial path ends where the mesh does; the last step goes straight on to the goal.
        if (path.status == engine::NavMeshPathStatus::PathPartial) _corners.push_back(goal);
    } else {
        _corners.push_back(goal);
    }
}

void AutopilotRoute::SetPath(const engine::Vector3& goal, std::vector<engine::Vector3> corners, float now) {
    _hasGoal = true;
    _goal = goal;
    _plannedAt = now;
    _corners = std::move(corners);
    if (_corners.empty()) _corners.push_back(goal);
    _index = 0;
}

void AutopilotRoute::Clear() {
    _hasGoal = false;
    _corners.clear();
    _index = 0;
}

void AutopilotRoute::Follow(const engine::Transform* body, ScriptedPlayerInput& input) {
    if (!body || !_hasGoal) {
        input.StopMoving();
        return;
    }
    while (_index + 1 < _corners.size() && FlatDistance(body->Position(), _corners[_index]) < CornerReach) ++_index;
    // The loop above stops at the last corner, so that one stays the target until the goal is
    // cleared or replaced.
    if (_index < _corners.size()) input.MoveTowards(_corners[_index], _index + 1 == _corners.size() ? 0.3f : 0.1f);
    else input.StopMoving();
}

bool AutopilotRoute::IsAtGoal(const engine::Transform* body, float distance) const {
    return body && _hasGoal && FlatDistance(body->Position(), _goal) <= distance;
}

float AutopilotRoute::PathLength(const engine::Vector3& from, const engine::Vector3& to) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::IsBuilt()) return FlatDistance(from, to);
    // A partial path counts as unreachable here, while Plan accepts one that ends within 1 of the
    // goal.
    if (!engine::NavMesh::CalculatePath(from, to, path) || path.status != engine::NavMeshPathStatus::PathComplete)
        return -1.f;
    return path.Length();
}

bool AutopilotRoute::Plan(const engine::Vector3& from, const engine::Vector3& to, std::vector<engine::Vector3>& points) {
    points.clear();
    points.push_back(from);
    if (!engine::NavMesh::IsBuilt()) {
        points.push_back(to);
        return true;
    }
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, path) || path.status == engine::NavMeshPathStatus::PathInvalid ||
        path.corners.size() < 2)
        return false;
    points.insert(points.end(), path.corners.begin() + 1, path.corners.end());
    // The path ends on the mesh; a goal just off it (an item against furniture) is reached by a
    // last straight step, one farther off is not reached at all.
    const float off = FlatDistance(points.back(), to);
    // A path ending 0.6 from the goal gets the goal as an extra point; one ending 1.4 away fails,
    // with `points` left filled.
    if (off > 1.f) return false;
    if (off > 0.05f) points.push_back(to);
    return true;
}

float AutopilotRoute::Length(const std::vector<engine::Vector3>& points) {
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i) length += FlatDistance(points[i - 1], points[i]);
    return length;
}
