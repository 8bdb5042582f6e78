/*
 * Keeps the set of enabled cameras, picks one to draw through and turns its transform and lens
 * values into matrices and screen positions. OnEnable and OnDisable maintain the set, while
 * whether the object is active is checked at each selection. Matrices are computed anew on every
 * call, so changed fields take effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/ComponentSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
ComponentSet<Camera>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<Camera>();
    return *set;
}
}  // namespace

Matrix4x4 Camera::ViewMatrix() const {
    // The engine's forward is +Z; GL's eye looks down -Z, so mirror Z after the inverse.
    Matrix4x4 world = glm::translate(Matrix4x4(1.f), transform()->Position()) * glm::toMat4(transform()->Rotation());
    // Only position and rotation enter, so the object's scale does not affect the view. A point 5
    // units ahead ends up at z = -5.
    return glm::scale(Matrix4x4(1.f), Vector3{1, 1, -1}) * glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    // The limits keep the projection finite: Near 10 with Far 5 gives a far plane of 10.01.
    float nearPlane = std::max(Near, 1e-4f);
    float farPlane = std::max(Far, nearPlane * 1.001f);
    float fov = std::clamp(FieldOfView, 1.f, 179.f);
    return glm::perspective(fov * Mathf::Deg2Rad, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspect) const {
    Vector4 clip = ViewProjection(aspect) * Vector4(world, 1.f);
    Vector3 eye = Vector3(ViewMatrix() * Vector4(world, 1.f));
    // Avoids dividing by zero in the camera's own plane. Behind the camera w is negative and x and
    // y come out mirrored, so check z before using them.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    Vector3 v = WorldToViewportPoint(world, screenSize.y > 0 ? screenSize.x / screenSize.y : 1.f);
    return {v.x * screenSize.x, (1.f - v.y) * screenSize.y, v.z};
}

Camera* Camera::Current() {
    Camera* best = nullptr;
    // Later entries were enabled later and win exact ties.
    for (Camera* c : Set().Items()) {
        if (!c->gameObject()->ActiveInHierarchy()) continue;
        if (!best || c->Depth > best->Depth) {
            best = c;
        } else if (c->Depth == best->Depth) {
            bool cMain = c->CompareTag("MainCamera");
            bool bestMain = best->CompareTag("MainCamera");
            // On equal Depth the later camera takes over unless only the earlier one is tagged.
            if (cMain || !bestMain) best = c;
        }
    }
    return best;
}

Camera* Camera::Main() {
    for (Camera* c : Set().Items())
        if (c->gameObject()->ActiveInHierarchy() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return Set().Items(); }

void Camera::OnEnable() { Set().Add(this); }
void Camera::OnDisable() { Set().Remove(this); }
// Covers a camera destroyed without OnDisable, whose pointer would otherwise stay in the set.
Camera::~Camera() { Set().Remove(this); }

REGISTER_COMPONENT(Camera, [](auto& f) {
    f.Field("FieldOfView", &Camera::FieldOfView)
        .Field("Near", &Camera::Near)
        .Field("Far", &Camera::Far)
        .Field("ClearColor", &Camera::ClearColor)
        .Field("Depth", &Camera::Depth);
});

}  // namespace engine
