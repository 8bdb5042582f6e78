#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // of the surface hit, pointing back towards the ray
    float distance = 0;       // from the origin along the ray
};

}  // namespace engine
