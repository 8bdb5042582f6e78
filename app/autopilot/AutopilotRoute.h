#pragma once

#include <vector>

#include "engine/core/Math.h"

class ScriptedPlayerInput;

namespace engine {
class Transform;
}  // namespace engine

// Walks the player along navigation-mesh corners towards a goal through the scripted input.
class AutopilotRoute {
public:
    // Plans again when the goal moved or the last plan is older than `replanSeconds`.
    void SetGoal(const engine::Vector3& from, const engine::Vector3& goal, float now, float replanSeconds = 0.5f);
    // Takes a route planned (and checked) elsewhere: `corners` lead from the current spot to `goal`.
    void SetPath(const engine::Vector3& goal, std::vector<engine::Vector3> corners, float now);
    void Clear();
    bool HasGoal() const { return _hasGoal; }
    const engine::Vector3& Goal() const { return _goal; }
    // Steers `input` to the next corner; stops at the goal.
    void Follow(const engine::Transform* body, ScriptedPlayerInput& input);
    bool IsAtGoal(const engine::Transform* body, float distance) const;
    // Length of the walk from `from` to `to` on the mesh; negative when the target cannot be reached.
    static float PathLength(const engine::Vector3& from, const engine::Vector3& to);
    // The walk from `from` to `to` as points, `from` first and the goal last; false when the goal
    // cannot be reached (a partial path still fills `points`, ending where the mesh does).
    static bool Plan(const engine::Vector3& from, const engine::Vector3& to, std::vector<engine::Vector3>& points);
    static float Length(const std::vector<engine::Vector3>& points);

private:
    bool _hasGoal = false;
    engine::Vector3 _goal{0.f};
    std::vector<engine::Vector3> _corners;
    size_t _index = 0;
    float _plannedAt = -1000.f;
};
