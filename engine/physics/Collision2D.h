#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;

// What a solid 2D contact hook receives: the other side and the middle of the shared area.
struct Collision2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector2 point{0, 0};
};

}  // namespace engine
