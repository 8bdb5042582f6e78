#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// What the monsters share: who a collider is, how a catch kills it, and where to walk next.
struct MonsterRules {
    // A point inside a sphere of `radius` around `center`, moved to the nearest walkable mesh point
    // within `radius`; the zero vector when there is none.
    static engine::Vector3 RandomNavMeshPoint(const engine::Vector3& center, float radius);
    // Colliders of `mask` within `radius` of `self`, leaving out the monster's own colliders.
    static std::vector<engine::Collider*> Overlap(const engine::Transform* self, float radius, int mask);
    static bool IsPlayer(const engine::Collider* other);
    static bool IsWanderer(const engine::Collider* other);
    // The player dies if `other` is the player, else a wanderer dies if it is one.
    static void Kill(const engine::Collider* other);
    // Kills the player character (the touch of a monster's trigger).
    static void KillPlayer();
    // May `other` become a quarry: a wanderer not disguised, or the player neither disguised nor shielded.
    static bool CanBeQuarry(const engine::Collider* other);
    // The player under the shield of a rebirth: nobody's quarry, nobody's catch.
    static bool IsProtectedPlayer(const engine::Collider* other);
    static bool IsProtectedPlayer(const engine::Transform* target);
};
