/*
 * Works out on the CPU what one frame draws, from the enabled components of the scene. Build
 * empties the last frame's results, fills View from the camera, sky and light, then walks the mesh
 * renderers, which may each leave a shadow blob and a draw item. AddParticles adds to the same
 * transparent list and needs the camera position Build has put in View. Merging the blobs and
 * sorting the lists come last, because both need their complete input and the renderer draws the
 * items in the order left here.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FigurePoser.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkySettings.h"

namespace engine {
namespace {

// Used when the scene has no light, so content without one still reads as solid shapes.
const Vector3 DefaultLightDirection = Vec::Normalized({-0.3f, -1.f, 0.4f});
// Blobs lie this far above the ground, so that they don't share its plane. Without a probe it is
// also how far a caster's bottom may sink below y = 0 and still leave a blob.
constexpr float GroundLift = 0.01f;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// A NaN or infinity here would spread into bounds and distances, and a NaN distance breaks the
// consistent ordering that the sorts in Build rely on.
bool Finite(const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// The parts of one figure (body, head, arms) stand over nearly the same spot; their blobs would
// darken each other, so blobs whose centres lie well inside a neighbour become one.
void MergeStackedBlobs(std::vector<ShadowBlob>& blobs) {
    if (blobs.size() < 2) return;
    // Sorted by x, the inner loop can stop at the first blob too far along x instead of comparing
    // every pair.
    std::sort(blobs.begin(), blobs.end(),
              [](const ShadowBlob& a, const ShadowBlob& b) { return a.Center.x < b.Center.x; });
    // The search window has to come from the widest round blob, not from the current one: radii
    // 0.4 and 1.0 merge up to 0.5 apart, while the smaller blob alone would suggest 0.2.
    float widest = 0;
    for (const auto& b : blobs)
        if (!b.IsBox()) widest = std::max(widest, b.Radius);
    std::vector<bool> merged(blobs.size(), false);
    for (size_t i = 0; i < blobs.size(); ++i) {
        if (merged[i] || blobs[i].IsBox()) continue;
        for (size_t j = i + 1; j < blobs.size() && blobs[j].Center.x - blobs[i].Center.x < widest * 0.5f; ++j) {
            if (merged[j] || blobs[j].IsBox()) continue;
            ShadowBlob& a = blobs[i];
            const ShadowBlob& b = blobs[j];
            float dx = a.Center.x - b.Center.x, dz = a.Center.z - b.Center.z;
            float reach = 0.5f * std::max(a.Radius, b.Radius);
            // Horizontal distance is compared squared, which spares a root. The height limit keeps
            // blobs on different floors or steps apart.
            if (dx * dx + dz * dz > reach * reach || std::abs(a.Center.y - b.Center.y) > 0.2f) continue;
            // The larger blob gives centre and radius, and the strengths are not added: 0.5 and
            // 0.4 merge to 0.5, so a figure of many parts is no darker than its darkest part.
            if (b.Radius > a.Radius) {
                a.Center = b.Center;
                a.Radius = b.Radius;
            }
            a.Strength = std::max(a.Strength, b.Strength);
            merged[j] = true;
        }
    }
    // Compacts in place and keeps the order; out never passes i, so no blob is overwritten before
    // it is read.
    size_t out = 0;
    for (size_t i = 0; i < blobs.size(); ++i)
        if (!merged[i]) blobs[out++] = blobs[i];
    blobs.resize(out);
}

void ReportBadPrimitive(const MeshRenderer* r) {
    // Build meets the same bad renderer each frame, so the IDs already reported are remembered and
    // each is logged once.
    static std::unordered_set<uint64_t> reported;
    if (reported.insert(r->GetInstanceID()).second)
        Log::Error("MeshRenderer on \"", r->gameObject()->Name(), "\": unknown Primitive ",
                   static_cast<int>(r->Primitive), " (0 to ", PrimitiveTypeCount - 1, "); not drawn");
}

}  // namespace

void RenderList::AddParticles(const Frustum& frustum) {
    // Kept between calls so its capacity is reused; it is cleared before each effect fills it.
    static thread_local std::vector<ParticleEffect::Particle> particles;
    for (const ParticleEffect* e : ParticleEffect::AllEnabled()) {
        if (!e->gameObject()->ActiveInHierarchy() || !e->IsPlaying()) continue;
        particles.clear();
        e->Emit(e->Elapsed(), particles);
        if (particles.empty()) continue;
        Matrix4x4 world = e->transform()->LocalToWorldMatrix();
        if (!Finite(world)) continue;
        for (const ParticleEffect::Particle& p : particles) {
            // Read from right to left: the particle is scaled, turned, moved within the effect's
            // space, then carried into the world, so the effect's own scale also enlarges its
            // particles and their spacing.
            Matrix4x4 model = glm::translate(world, p.Position) * glm::toMat4(p.Rotation) *
                              glm::scale(Matrix4x4(1.f), p.Scale);
            Bounds bounds = PrimitiveMesh::UnitBounds(p.Primitive).Transformed(model);
            if (!frustum.Intersects(bounds)) {
                ++Culled;
                continue;
            }
            DrawItem item;
            item.Primitive = p.Primitive;
            item.Model = model;
            // A negative determinant means an odd number of mirrored axes, which reverses the
            // triangles' winding; the renderer then swaps its front face.
            item.Mirrored = glm::determinant(glm::mat3(model)) < 0.f;
            item.Transparent = true;
            item.Color = p.Color;
            item.Queue = MeshRenderer::TransparentQueue;
            item.Distance = glm::distance(bounds.Center(), View.CameraPosition);
            Transparent.push_back(item);
            ++Particles;
        }
    }
}

void RenderList::Build(const Camera* camera, float aspect, const GroundProbe& probe, const FigurePoser* poser,
                       int viewportHeight) {
    Opaque.clear();
    Transparent.clear();
    Shadows.clear();
    Culled = 0;
    Particles = 0;
    // With no camera the lists stay empty and View keeps its defaults; the renderer then just
    // clears the target.
    HasCamera = camera != nullptr;
    View = ViewSettings{};
    if (!camera) return;

    View.View = camera->ViewMatrix();
    View.Projection = camera->ProjectionMatrix(aspect);
    View.ViewProjection = View.Projection * View.View;
    View.CameraPosition = camera->transform()->Position();
    View.ClearColor = {camera->ClearColor.r, camera->ClearColor.g, camera->ClearColor.b, 1.f};
    // Horizon and clear colour both take the fog colour, so fogged distant meshes blend into what
    // lies behind them. This replaces the camera's clear colour.
    if (const SkySettings* sky = SkySettings::Current()) {
        View.Sky = true;
        View.SkyColor = Rgb(sky->SkyColor);
        View.HorizonColor = Rgb(sky->FogColor);
        View.ClearColor = {sky->FogColor.r, sky->FogColor.g, sky->FogColor.b, 1.f};
        View.Fog = sky->HasFog();
        View.FogStart = sky->FogStart;
        View.FogEnd = sky->FogEnd;
        View.FogColor = Rgb(sky->FogColor);
    }
    if (const Light* light = Light::Current()) {
        View.LightDirection = light->Direction();
        // The renderer squares this colour, so a negative intensity would come back as positive
        // light if it weren't clamped here.
        View.LightColor = Rgb(light->Color) * std::max(light->Intensity, 0.f);
        View.Ambient = Rgb(light->AmbientColor);
    } else {
        // Light colour and ambient keep the ViewSettings defaults.
        View.LightDirection = DefaultLightDirection;
    }
    // Has to follow the light and precede the sky: it derives the ground term from the light's
    // ambient, and a sky then replaces both.
    View.GroundAmbient = View.Ambient * 0.75f;
    if (const SkySettings* sky = SkySettings::Current()) {
        View.Ambient = Rgb(sky->AmbientSkyColor);
        View.GroundAmbient = Rgb(sky->AmbientGroundColor);
        View.RimColor = Rgb(sky->RimColor) * std::max(sky->RimIntensity, 0.f);
    }

    std::unordered_map<const GameObject*, const Outline*> outlines;
    for (const Outline* o : Outline::AllEnabled()) {
        if (!o->gameObject()->ActiveInHierarchy()) continue;
        // An object can carry two outlines at once (a marker and a nearby hint): the see-through
        // one is drawn, else the stronger.
        auto [it, added] = outlines.emplace(o->gameObject(), o);
        const Outline* held = it->second;
        // Strength is alpha times width: width 2 at alpha 1 gives 2 and beats width 4 at alpha
        // 0.25, which gives 1. On a tie the one met first stays.
        if (!added && (o->SeeThrough != held->SeeThrough ? o->SeeThrough : o->Color.a * o->Width > held->Color.a * held->Width))
            it->second = o;
    }
    // Walks up from the mesh to the nearest object with an outline, so one outline on a parent
    // covers the meshes below it unless a closer one takes over.
    auto outlineOf = [&outlines](const Transform* t) -> const Outline* {
        if (outlines.empty()) return nullptr;
        for (; t; t = t->Parent()) {
            auto it = outlines.find(t->gameObject());
            if (it != outlines.end()) return it->second;
        }
        return nullptr;
    };

    Frustum frustum(View.ViewProjection);
    // Pixels a unit of radius covers at unit distance (0: keep everything).
    const float pixelsPerRadian = viewportHeight > 0 ? 0.5f * View.Projection[1][1] * static_cast<float>(viewportHeight) : 0.f;
    for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
        if (!r->gameObject()->ActiveInHierarchy()) continue;
        // The renderer uses this value as an index into its meshes, so an unknown one must not
        // reach the draw list.
        if (!IsValidPrimitive(r->Primitive)) {
            ReportBadPrimitive(r);
            continue;
        }
        Matrix4x4 model = poser ? poser->ModelMatrix(*r) : r->transform()->LocalToWorldMatrix();
        if (!Finite(model)) continue;
        Bounds bounds = PrimitiveMesh::UnitBounds(r->Primitive).Transformed(model);

        // Comes before the culling tests, because a mesh outside the view can still throw a blob
        // inside it; the blob gets its own frustum test.
        if (r->CastShadow) {
            Vector3 bottom{bounds.Center().x, bounds.Min.y, bounds.Center().z};
            std::optional<float> ground;
            if (probe)
                ground = probe(bottom, ShadowReach);
            else if (bottom.y >= -GroundLift)
                ground = 0.f;
            float height = ground ? bottom.y - *ground : ShadowReach;
            if (ground && height < ShadowReach) {
                // A sphere of diameter 1 whose bottom is 1 m up has fade 0.75, radius 0.7 * 1.075
                // = 0.7525 and, at full alpha, strength 0.55 * 0.75 = 0.4125. A bottom below the
                // ground counts as height 0.
                float fade = 1.f - std::max(height, 0.f) / ShadowReach;
                ShadowBlob blob;
                blob.Radius = 0.7f * std::max(bounds.Size().x, bounds.Size().z) * (1.f + 0.3f * (1.f - fade));
                blob.Center = {bottom.x, *ground + GroundLift, bottom.z};
                // Alpha of 0.5 or more casts at full strength; 0.25 casts at half.
                blob.Strength = ShadowStrength * fade * std::min(r->EffectiveAlpha() * 2.f, 1.f);
                if (r->Primitive == PrimitiveType::Cube) {
                    // A box darkens the floor along its whole footprint, softest at the rim.
                    blob.HalfSize = {bounds.Size().x * 0.5f, bounds.Size().z * 0.5f};
                    // Spreads from 0.35 on the floor towards 0.7 at the limit of ShadowReach.
                    blob.Margin = BoxShadowMargin * (1.f + (1.f - fade));
                    // Replaces the round radius so that the disc tested below reaches past the
                    // longer side: a 1 x 1 box on the floor gets 0.5 + 0.35 = 0.85.
                    blob.Radius = std::max(blob.HalfSize.x, blob.HalfSize.y) + blob.Margin;
                }
                Bounds disc{blob.Center - Vector3{blob.Radius, 0, blob.Radius},
                            blob.Center + Vector3{blob.Radius, 0, blob.Radius}};
                if (blob.Strength > 0.f && blob.Radius > 0.f && frustum.Intersects(disc)) Shadows.push_back(blob);
            }
        }

        // A zero SeenFrom skips this test. Just the sign matters, so nothing is normalised: facing
        // (0, 0, 1) with the camera 3 m behind gives -3, and the mesh is dropped.
        if (r->SeenFrom != Vector3{0.f} &&
            glm::dot(glm::mat3(model) * r->SeenFrom, View.CameraPosition - bounds.Center()) < 0.f) {
            ++Culled;  // its back, hidden by what it stands against
            continue;
        }
        if (!frustum.Intersects(bounds)) {
            ++Culled;
            continue;
        }
        if (!r->Transparent && pixelsPerRadian > 0.f) {
            // Too small to see from here (or drawn at no size, like a figure's hidden mouth).
            float radius = 0.5f * glm::length(bounds.Size());
            float distance = std::max(glm::distance(bounds.Center(), View.CameraPosition), 1e-3f);
            // With a 60 degree vertical view and 720 pixels, pixelsPerRadian is about 624, so a
            // cube of side 0.02 (radius 0.0173) goes beyond about 7.2 m. The floor on distance
            // keeps the right side above zero, so a mesh of no size is dropped even at the camera.
            if (radius * pixelsPerRadian < MinPixelRadius * distance) {
                ++Culled;
                continue;
            }
        }
        DrawItem item;
        item.Primitive = r->Primitive;
        item.Model = model;
        item.Mirrored = glm::determinant(glm::mat3(model)) < 0.f;
        item.Transparent = r->Transparent;
        item.Color = {r->Color.r, r->Color.g, r->Color.b, item.Transparent ? r->EffectiveAlpha() : 1.f};
        item.Pattern = r->Pattern;
        // Fully faded meshes are left out without counting as culled, though their blob has
        // already been dealt with above.
        if (item.Transparent && item.Color.w <= 0.f) continue;
        item.Queue = r->RenderQueue;
        item.Distance = glm::distance(bounds.Center(), View.CameraPosition);
        if (const Outline* o = outlineOf(r->transform())) {
            item.Outlined = o->Width > 0.f;
            item.OutlineColor = {o->Color.r, o->Color.g, o->Color.b, o->Color.a};
            item.OutlineWidth = o->Width;
            item.OutlineSeeThrough = o->SeeThrough;
        }
        (item.Transparent ? Transparent : Opaque).push_back(item);
    }

    // Must precede the sort below, since particles and transparent meshes have to be interleaved
    // by distance.
    AddParticles(frustum);
    MergeStackedBlobs(Shadows);
    // Opaque meshes of one kind and pattern go together (one instanced draw each), nearest first
    // within; the draws themselves go nearest first too, by their nearest mesh, so that what
    // stands in front fills the depth buffer early and hides the pixels behind it from shading.
    auto batchOf = [](const DrawItem& d) {
        // Equal keys mean equal queue, mesh, pattern and winding. In queue 0, a mirrored capsule
        // with pattern 1 gives 2 * 65536 + 2 + 1 = 131075.
        return (static_cast<int64_t>(d.Queue) << 32) | (static_cast<int64_t>(d.Primitive) << 16) |
               (static_cast<int64_t>(d.Pattern) << 1) | (d.Mirrored ? 1 : 0);
    };
    std::unordered_map<int64_t, float> nearest;
    for (const DrawItem& d : Opaque) {
        auto [it, added] = nearest.try_emplace(batchOf(d), d.Distance);
        if (!added) it->second = std::min(it->second, d.Distance);
    }
    for (DrawItem& d : Opaque) d.BatchDistance = nearest[batchOf(d)];
    // If one batch has distances 2 and 9 and another has 5, the order is 2, 9, 5: the batch stays
    // whole. Comparing keys on equal batch distances stops two batches from interleaving.
    std::stable_sort(Opaque.begin(), Opaque.end(), [&batchOf](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.BatchDistance != b.BatchDistance) return a.BatchDistance < b.BatchDistance;
        if (int64_t ka = batchOf(a), kb = batchOf(b); ka != kb) return ka < kb;
        return a.Distance < b.Distance;
    });
    // Farthest first, as blending needs what lies behind to be drawn already. Being stable, the
    // sort keeps items at equal distance in the order they were added.
    std::stable_sort(Transparent.begin(), Transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.Queue != b.Queue ? a.Queue < b.Queue : a.Distance > b.Distance;
    });
}

}  // namespace engine
