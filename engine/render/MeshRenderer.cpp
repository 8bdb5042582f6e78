/*
 * Holds the drawing settings of a mesh and keeps the enabled renderers in one shared set, filled
 * by OnEnable and emptied by OnDisable or the destructor. It issues no draw calls itself;
 * AllEnabled hands the set out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/detail/ComponentSet.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
ComponentSet<MeshRenderer>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<MeshRenderer>();
    return *set;
}
}  // namespace

void MeshRenderer::SetTransparent(float alpha) {
    Transparent = true;
    RenderQueue = TransparentQueue;
    Alpha = alpha;
}

void MeshRenderer::SetOpaque() {
    Transparent = false;
    RenderQueue = OpaqueQueue;
    // Color.a keeps its value; only the multiplier is reset.
    Alpha = 1.f;
}

Bounds MeshRenderer::LocalBounds() const { return PrimitiveMesh::UnitBounds(Primitive); }

void MeshRenderer::OnEnable() { Set().Add(this); }
void MeshRenderer::OnDisable() { Set().Remove(this); }
// Covers a renderer destroyed while still in the set, whose pointer would otherwise dangle.
MeshRenderer::~MeshRenderer() { Set().Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return Set().Items(); }

REGISTER_COMPONENT(MeshRenderer, [](auto& f) {
    f.Field("Primitive", &MeshRenderer::Primitive)
        .Field("Color", &MeshRenderer::Color)
        .Field("CastShadow", &MeshRenderer::CastShadow)
        .Field("Pattern", &MeshRenderer::Pattern)
        .Field("RenderQueue", &MeshRenderer::RenderQueue)
        .Field("Alpha", &MeshRenderer::Alpha)
        .Field("Transparent", &MeshRenderer::Transparent)
        .Field("SeenFrom", &MeshRenderer::SeenFrom);
});

}  // namespace engine
