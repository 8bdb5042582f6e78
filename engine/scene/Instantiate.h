#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// An independent copy of `original` (a template or a scene object) and its children in the
// active scene; references inside the copied tree point into the copy. Awake and OnEnable run
// before this returns, for what is active.
// With a parent, the copy keeps the original's local placement under it unless
// worldPositionStays is true.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <typename T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
