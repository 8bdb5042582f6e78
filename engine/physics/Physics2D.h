#pragma once

namespace engine {

class Collider2D;

// The 2D collision pass: plain rectangle tests between the enabled 2D colliders of active scene
// objects, once per fixed step. Joins the frame with the first collider.
class Physics2D {
public:
    static void Add(Collider2D& collider);
    // Drops the collider and its overlaps without exit hooks.
    static void Remove(Collider2D& collider);
    static int ColliderCount();
    // One fixed step: find overlaps, report what started and stopped. The loop calls it.
    static void Step();
};

}  // namespace engine
