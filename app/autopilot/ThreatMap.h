#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

class P_Controller;

namespace engine {
class Collider;
}  // namespace engine

// Something that kills on contact: a seeking adult, a monster, a trap.
struct Threat {
    std::string Name;
    engine::Vector3 Position{0.f};
    engine::Vector3 Velocity{0.f};
    float Reach = 1.5f;      // centre distance at which the player is caught, with a margin
    float Alert = 3.f;       // closer than this, and coming, the player gets away first
    float Speed = 0.f;       // top speed when it runs after the player
    bool IsHunting = false;  // after the player right now
    bool IsSeeker = false;   // hunts what it sees
    engine::Vector3 Forward{0.f, 0.f, 1.f};
    float SightRange = 0.f;
    float SightCosine = 1.f;                     // of half its field of view
    const engine::Collider* Area = nullptr;      // a fixed trigger: distance is to its box
    engine::Vector3 AreaMin{0.f}, AreaMax{0.f};  // the world bounds of that box
};

// The threats around the player at one moment, and what they mean for the ways it could walk.
class ThreatMap {
public:
    // Takes in everything that could catch `player` now, and the player's own top speed.
    void Gather(P_Controller* player);
    const std::vector<Threat>& All() const { return _threats; }
    float PlayerSpeed() const { return _speed; }

    // How far the player stays clear of every threat walking `route` (negative: it gets caught).
    float RouteSlack(const std::vector<engine::Vector3>& route, float horizonSeconds, bool skipHunting = false) const;
    // The same for the fixed threats alone (traps and the like), over the whole route.
    float StaticSlack(const std::vector<engine::Vector3>& route) const;
    float Clearance(const Threat& threat, const engine::Vector3& at, float seconds) const;
    // Plans a route to `goal` that keeps clear of the threats, around them when the direct one
    // does not; false when there is none.
    bool SafeRoute(const engine::Vector3& me, const engine::Vector3& goal, std::vector<engine::Vector3>& route) const;
    bool IsThreatened(const engine::Vector3& me) const;
    // Walking `route` passes in front of a seeker's eyes, close enough to be seen.
    bool IsSeenOn(const std::vector<engine::Vector3>& route) const;

private:
    std::vector<Threat> _threats;
    float _speed = 5.f;
};
