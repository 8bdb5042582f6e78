/*
 * Keeps a 2D collider's place in Physics2D in line with its enabled state, and tests points
 * against its world rectangle, edges included.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

bool Collider2D::OverlapPoint(const Vector2& point) const {
    Vector2 min, max;
    GetWorldRect(min, max);
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

Collider2D::~Collider2D() {
    // The world lists raw pointers, so none may outlive its collider.
    if (_inWorld) Physics2D::Remove(*this);
}

void Collider2D::OnEnable() {
    if (!gameObject()->IsAsset()) Physics2D::Add(*this);
}

void Collider2D::OnDisable() { Physics2D::Remove(*this); }

void Collider2D::OnDestroy() { Physics2D::Remove(*this); }

}  // namespace engine
