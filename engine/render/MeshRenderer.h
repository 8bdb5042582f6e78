#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/detail/Bounds.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/SurfacePattern.h"

namespace engine {

// Draws one built-in mesh with the object's transform, lit by the sun and the sky, with an
// optional surface pattern.
class MeshRenderer : public Component {
public:
    static constexpr int OpaqueQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    PrimitiveType Primitive = PrimitiveType::Cube;
    engine::Color Color = engine::Color::White();
    bool CastShadow = false;  // a soft blob on the ground below the object (boxes: a soft box)
    SurfacePattern Pattern = SurfacePattern::None;
    int RenderQueue = OpaqueQueue;  // lower draws first
    float Alpha = 1.f;              // multiplies Color.a; only shows with Transparent
    bool Transparent = false;       // blended, no depth write, drawn back to front
    // Dressing seen from one side only (the goods on one face of a shelf), as a direction in the
    // object's own axes: left out while the camera is behind it. Zero: seen from everywhere.
    Vector3 SeenFrom{0.f, 0.f, 0.f};

    // The see-through look: blended, queue 3000, the given opacity.
    void SetTransparent(float alpha);
    void SetOpaque();
    float EffectiveAlpha() const { return Color.a * Alpha; }

    // Box of the unit mesh in the object's space, and around it in the world.
    Bounds LocalBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

    // The renderers of active objects that are enabled now.
    static const std::vector<MeshRenderer*>& AllEnabled();
};

}  // namespace engine
