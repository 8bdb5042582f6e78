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
void AimPoints(const engine::GameObject* target, engine::Vector3& middle, engine::Vector3& top) {
    std::vector<engine::Collider*> colliders;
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

void SightDetector::Update() {
    // Ray tests are the costly part: run them once per interval (every frame at 0).
    float now = engine::Time::GameTime();
    if (_hasRefreshed && now + 1e-5f < _lastRefreshTime + RefreshInterval) return;
    _hasRefreshed = true;
    _lastRefreshTime = now;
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
    AimPoints(target, middle, top);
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
    engine::RaycastHit first;
    if (!engine::Physics::Linecast(eye, point, first, ObstacleMask)) return false;
    // Only the level's static colliders block the view: other characters do not hide what is behind them.
    engine::Vector3 delta = point - eye;
    float distance = engine::Vec::Magnitude(delta);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(eye, delta / distance, distance, ObstacleMask)) {
        engine::GameObject* go = hit.gameObject;
        if (!go || IsPartOf(go, target) || IsPartOf(go, gameObject())) continue;
        if (go->IsStatic()) return true;
    }
    return false;
}
