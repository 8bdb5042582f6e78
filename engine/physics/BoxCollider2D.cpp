/*
 * Computes an upright world rectangle from the object's position and X/Y scale; its rotation is
 * not read.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider2D, [](auto& f) {
    f.Field("IsTrigger", &BoxCollider2D::IsTrigger)
        .Field("Offset", &BoxCollider2D::Offset)
        .Field("Size", &BoxCollider2D::Size);
});

void BoxCollider2D::GetWorldRect(Vector2& min, Vector2& max) const {
    Transform* t = transform();
    Vector3 p = t->Position();
    Vector3 s = t->LossyScale();
    Vector2 scale(s.x, s.y);
    Vector2 center = Vector2(p.x, p.y) + Offset * scale;
    // Without the absolute value a negative scale would swap min and max.
    Vector2 half = glm::abs(Size * scale) * 0.5f;
    min = center - half;
    max = center + half;
}

}  // namespace engine
