// Baking from the level's colliders: the part of navigation that needs the physics module.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detail/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Static, solid and switched on: the level's fixed geometry.
bool IsLevelGeometry(const Collider* c) {
    // The null test comes first, so a null pointer counts as no geometry instead of being
    // followed.
    return c && !c->IsTrigger && c->IsActiveAndEnabled() && c->gameObject()->IsStatic();
}

// Boxes exactly as placed; other shapes as the boxes around them.
void AddCollider(NavMeshGeometry& geometry, const Collider* c) {
    if (auto box = dynamic_cast<const BoxCollider*>(c)) {
        geometry.AddBox(box->transform()->LocalToWorldMatrix(), box->Center, box->Size);
        return;
    }
    // The world-aligned box can be larger than the shape: a sphere of radius 1 fills a cube with
    // sides of 2, corners included.
    Vector3 min, max;
    c->GetWorldBounds(min, max);
    geometry.AddBounds(min, max);
}

}  // namespace

bool NavMesh::BakeFromScene() {
    NavMeshGeometry geometry;
    std::vector<Ref<GameObject>> sources;
    for (Collider* c : FindObjectsOfType<Collider>())
        if (IsLevelGeometry(c)) {
            AddCollider(geometry, c);
            // Each collider's object becomes a source, so the mesh lasts while at least one of
            // them is alive.
            sources.emplace_back(c->gameObject());
        }
    // Returning before BuildFrom leaves the mesh that is current now in place.
    if (geometry.Empty()) {
        Log::Error("Navigation mesh bake failed: the scene has no static solid colliders");
        return false;
    }
    return BuildFrom(geometry.Vertices(), geometry.Triangles(), std::move(sources));
}

// Root is the single source here, so the mesh lives as long as that object does, even if colliders
// below it are destroyed in the meantime.
bool NavMesh::Bake(GameObject* root) {
    if (!root || !root->IsAlive()) {
        Log::Error("Navigation mesh bake failed: no level object given");
        return false;
    }
    std::vector<Collider*> colliders;
    root->GetComponentsInChildren<Collider>(colliders, false);
    NavMeshGeometry geometry;
    for (Collider* c : colliders)
        if (IsLevelGeometry(c)) AddCollider(geometry, c);
    if (geometry.Empty()) {
        Log::Error("Navigation mesh bake failed: \"", root->Name(), "\" has no static solid colliders");
        return false;
    }
    return BuildFrom(geometry.Vertices(), geometry.Triangles(), {Ref<GameObject>(root)});
}

}  // namespace engine
