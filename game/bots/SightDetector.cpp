#include "game/bots/SightDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SightDetector, [](auto& f) {
    f.Field("Mask", &SightDetector::Mask);
    f.Field("ObstacleMask", &SightDetector::ObstacleMask);
    f.Field("EyeOffset", &SightDetector::EyeOffset);
    f.Field("ViewDistance", &SightDetector::ViewDistance);
    f.Field("FieldOfView", &SightDetector::FieldOfView);
    f.Field("RefreshInterval", &SightDetector::RefreshInterval);
    f.Field("IsDrawDebug", &SightDetector::IsDrawDebug);
    f.Field("DebugColor", &SightDetector::DebugColor);
});

namespace {

bool IsPartOf(const engine::GameObject* go, const engine::GameObject* root) {
    return go && root && go->transform()->IsChildOf(root->transform());
}

// Where to aim at a target: the middle and the upper part of its colliders, else its position.
// `colliders` is the caller's scratch list, so no aim allocates.
void AimPoints(const engine::GameObject* target, engine::Vector3& middle, engine::Vector3& top,
               std::vector<engine::Collider*>& colliders) {
    colliders.clear();
    target->GetComponentsInChildren<engine::Collider>(colliders);
    bool any = false;
    engine::Vector3 min{0.f, 0.f, 0.f}, max{0.f, 0.f, 0.f};
    for (engine::Collider* c : colliders) {
        if (!c->IsInWorld()) continue;
        engine::Vector3 cmin, cmax;
        c->GetWorldBounds(cmin, cmax);
        if (!any) {
            min = cmin;
            max = cmax;
            any = true;
        } else {
            min = glm::min(min, cmin);
            max = glm::max(max, cmax);
        }
    }
    if (!any) {
        middle = top = target->transform()->Position();
        return;
    }
    middle = (min + max) * 0.5f;
    top = middle;
    top.y = min.y + (max.y - min.y) * 0.85f;
}

}  // namespace

void SightDetector::OnEnable() {
    MonoBase::OnEnable();
    // The least-used turn among the detectors alive now: the same turns for the same scene.
    _turn = static_cast<int>(std::min_element(std::begin(_turnUse), std::end(_turnUse)) - std::begin(_turnUse));
    ++_turnUse[_turn];
}

void SightDetector::OnDisable() {
    if (_turn >= 0) --_turnUse[_turn];
    _turn = -1;
    MonoBase::OnDisable();
}

void SightDetector::Update() {
    // Ray tests are the costly part: run them once per interval (every frame at 0).
    float now = engine::Time::GameTime();
    if (_hasRefreshed && now + 1e-5f < _lastRefreshTime + RefreshInterval) return;
    // The first look is at once; the ones after it keep to the detector's turn within the interval.
    const float turnOffset = _hasRefreshed || _turn < 0 ? 0.f : RefreshInterval * static_cast<float>(_turn) / RefreshTurns;
    _hasRefreshed = true;
    _lastRefreshTime = now - turnOffset;
    Refresh();
}

void SightDetector::Refresh() {
    ObjectsInSight.clear();
    if (ViewDistance <= 0.f) return;
    engine::Vector3 eye = EyePosition();
    std::vector<engine::GameObject*> seen;
    for (engine::Collider* c : engine::Physics::OverlapSphere(eye, ViewDistance, Mask)) {
        engine::GameObject* go = c->gameObject();
        if (IsPartOf(go, gameObject())) continue;
        if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
        seen.push_back(go);
        if (CanSee(go)) ObjectsInSight.emplace_back(go);
    }
}

bool SightDetector::CanSee(const engine::GameObject* target) const {
    if (!target || ViewDistance <= 0.f || !target->ActiveInHierarchy()) return false;
    if (IsPartOf(target, gameObject())) return false;
    engine::Vector3 middle, top;
    AimPoints(target, middle, top, _aimColliders);
    engine::Vector3 eye = EyePosition();
    for (const engine::Vector3& point : {middle, top}) {
        if (engine::Vec::Distance(eye, point) > ViewDistance) continue;
        if (!InCone(point)) continue;
        if (!BlockedTowards(eye, point, target)) return true;
    }
    return false;
}

engine::Vector3 SightDetector::EyePosition() const {
    engine::Transform* t = transform();
    return t->Position() + t->Rotation() * EyeOffset;
}

bool SightDetector::InCone(const engine::Vector3& point) const {
    engine::Vector3 toPoint = point - EyePosition();
    float distance = engine::Vec::Magnitude(toPoint);
    if (distance < 1e-4f) return true;
    engine::Vector3 forward = engine::Vec::Normalized(transform()->Forward());
    float cosAngle = glm::dot(forward, toPoint / distance);
    float halfAngle = std::clamp(FieldOfView, 0.f, 360.f) * 0.5f;
    return cosAngle >= std::cos(glm::radians(halfAngle)) - 1e-5f;
}

bool SightDetector::BlockedTowards(const engine::Vector3& eye, const engine::Vector3& point,
                                   const engine::GameObject* target) const {
    // Only the level's static colliders block the view: other characters do not hide what is behind them.
    const engine::GameObject* self = gameObject();
    engine::RaycastHit hit;
    return engine::Physics::LinecastWhere(eye, point, hit, ObstacleMask, [target, self](const engine::Collider& c) {
        const engine::GameObject* go = c.gameObject();
        return go->IsStatic() && !IsPartOf(go, target) && !IsPartOf(go, self);
    });
}
