#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/RenderItems.h"

namespace engine {

class Camera;
class FigurePoser;
class Frustum;

// Height of the ground below `from`, looking at most `maxDistance` down; nullopt when nothing is there.
using GroundProbe = std::function<std::optional<float>(const Vector3& from, float maxDistance)>;

// What one frame draws, worked out on the CPU from the enabled components: culled against the
// camera's frustum, ordered, with blob shadows placed on the ground. No GL here.
class RenderList {
public:
    static constexpr float ShadowReach = 4.f;  // casters higher than this above the ground leave no blob
    static constexpr float ShadowStrength = 0.55f;
    static constexpr float BoxShadowMargin = 0.35f;  // metres a box's shadow spreads past its footprint

    ViewSettings View;
    std::vector<DrawItem> Opaque;       // by queue, then mesh, then front to back
    std::vector<DrawItem> Transparent;  // by queue, then back to front
    std::vector<ShadowBlob> Shadows;
    int Culled = 0;
    int Particles = 0;  // of the transparent items, how many are particles
    bool HasCamera = false;

    // Without a probe the ground is the plane y = 0; with a poser, figures are drawn posed. With
    // the viewport's height in pixels, opaque parts that would cover less than about a pixel are
    // left out (counted as culled): a face's shine across the room costs triangles and shows nothing.
    void Build(const Camera* camera, float aspect, const GroundProbe& probe = {}, const FigurePoser* poser = nullptr,
               int viewportHeight = 0);
    static constexpr float MinPixelRadius = 1.5f;
    size_t DrawCount() const { return Opaque.size() + Transparent.size(); }

private:
    void AddParticles(const Frustum& frustum);
};

}  // namespace engine
