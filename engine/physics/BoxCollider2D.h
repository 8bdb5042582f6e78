#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size{1, 1};  // before the object's scale
    void GetWorldRect(Vector2& min, Vector2& max) const override;
};

}  // namespace engine
