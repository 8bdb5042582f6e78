#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// What a solid contact hook receives: the other side and where they touched.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // from the other collider towards this one
};

}  // namespace engine
