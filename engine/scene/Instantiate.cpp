/*
 * Copies an object tree, places the copy, then hands it to a scene. Placement comes before
 * AdoptIntoScene so that hooks run on adoption see the final position and parent. A copy made
 * under a template's object skips adoption and is returned as it is.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/World.h"
#include "engine/scene/SceneSerializer.h"

namespace engine {

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) return nullptr;
    GameObject* copy = SceneSerializer::Clone(original);
    if (parent) {
        // With worldPositionStays false the copy's local placement is reused: a local (1,0,0)
        // under an unrotated, unscaled parent at (5,0,0) lands at (6,0,0), wherever the original
        // stood.
        if (worldPositionStays) {
            copy->transform()->SetPosition(original->transform()->Position());
            copy->transform()->SetRotation(original->transform()->Rotation());
        }
        copy->transform()->SetParent(parent, worldPositionStays);
    } else if (!original->IsAsset() || original->transform()->Parent()) {
        // A copy of a child lands at the root, where it was in the world.
        copy->transform()->SetPosition(original->transform()->Position());
        copy->transform()->SetRotation(original->transform()->Rotation());
        copy->transform()->SetLocalScale(original->transform()->LossyScale());
    }
    World& world = World::Get();
    int scene = parent ? parent->gameObject()->SceneId() : world.ActiveSceneId();
    if (parent && parent->gameObject()->IsAsset()) return copy;  // built inside a template
    world.AdoptIntoScene(copy, scene);
    return copy;
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    GameObject* copy = SceneSerializer::Clone(original);
    // The copy has no parent yet, so these are world values; SetParent with true then keeps them.
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    if (parent) copy->transform()->SetParent(parent, true);
    World& world = World::Get();
    if (parent && parent->gameObject()->IsAsset()) return copy;
    world.AdoptIntoScene(copy, parent ? parent->gameObject()->SceneId() : world.ActiveSceneId());
    return copy;
}

}  // namespace engine
