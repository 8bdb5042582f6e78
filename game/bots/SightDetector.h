#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class Collider;
}

// View cone with ray-tested line of sight; lists the objects seen at its last refresh.
class SightDetector : public MonoBase {
public:
    int Mask = 0;           // layers of what it can see
    int ObstacleMask = -1;  // layers whose static colliders block the view
    engine::Vector3 EyeOffset{0.f, 1.6f, 0.f};
    float ViewDistance = 10.f;     // 0 sees nothing
    float FieldOfView = 90.f;      // full cone angle, degrees
    float RefreshInterval = 0.2f;  // seconds between ray tests
    bool IsDrawDebug = false;      // kept for content: the renderer has no line gizmos yet
    engine::Color DebugColor{1.f, 1.f, 0.f, 0.4f};
    std::vector<engine::Ref<engine::GameObject>> ObjectsInSight;  // at the last refresh; entries may have died since

    void SetViewDistance(float distance) { ViewDistance = distance; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Refresh();
    bool CanSee(const engine::GameObject* target) const;
    engine::Vector3 EyePosition() const;

private:
    bool InCone(const engine::Vector3& point) const;
    bool BlockedTowards(const engine::Vector3& eye, const engine::Vector3& point, const engine::GameObject* target) const;
    // Detectors refresh in turns, so a room full of seekers never casts all its rays in one frame.
    static constexpr int RefreshTurns = 4;
    static inline int _turnUse[RefreshTurns] = {};
    int _turn = -1;
    float _lastRefreshTime = 0.f;
    bool _hasRefreshed = false;
    mutable std::vector<engine::Collider*> _aimColliders;  // scratch of CanSee
};
