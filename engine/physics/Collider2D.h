#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A flat collision area for widgets, placed by its object's world x and y (canvas pixels for
// widgets). Rectangles that start or stop overlapping report to both objects in the fixed step:
// trigger hooks when either is a trigger, collision hooks otherwise.
class Collider2D : public Component {
public:
    bool IsTrigger = false;
    Vector2 Offset{0, 0};

    // World-space bounds of the area.
    virtual void GetWorldRect(Vector2& min, Vector2& max) const = 0;
    bool OverlapPoint(const Vector2& point) const;

    bool IsInWorld() const { return _inWorld; }

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    bool _inWorld = false;
};

}  // namespace engine
