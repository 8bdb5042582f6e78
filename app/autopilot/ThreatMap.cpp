/*
 * Turns the monsters, seeking adults and traps of one moment into a flat list of threats, then
 * measures points and routes against it. Gather has to run first: it refills the list and the
 * player's speed, and the const queries read nothing else of their own. Clearance is the common
 * measure, in metres left before a catch at a given time. RouteSlack takes its minimum along a
 * route, and SafeRoute accepts a direct way or a detour only while that minimum stays above zero.
 * IsThreatened and IsSeenOn work on distance, heading and sight instead.
 */
#include "app/autopilot/ThreatMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "app/autopilot/AutopilotRoute.h"
#include "app/autopilot/GroundPlane.h"
#include "game/bots/BotAdult.h"
#include "game/bots/SightDetector.h"
#include "game/match/Mission.h"
#include "game/monsters/Monster_First.h"
#include "game/monsters/Monster_Four.h"
#include "game/monsters/Monster_Second.h"
#include "game/monsters/Monster_Third.h"
#include "game/player/P_Body.h"
#include "game/player/P_Controller.h"
#include "game/world/Trap.h"

namespace {

constexpr float PlayerRadius = 0.4f;    // the characters' capsule
constexpr float Margin = 0.6f;          // kept on top of every catch reach
constexpr float PredictSeconds = 1.5f;  // how far ahead a walker's heading is trusted
constexpr float RouteHorizon = 4.f;     // seconds of a route checked against walkers
constexpr float SampleStep = 0.4f;      // metres between the checked points of a route

// Clearance from a fixed area is never less than this (its box lies inside its bounds), so an
// area that cannot lower the slack found so far need not be measured exactly.
float AreaClearanceAtLeast(const Threat& t, const engine::Vector3& at) {
    // Zero while the point is between the bounds on this axis, else the gap to the nearer side:
    // bounds 5 to 7 and a point at 3 give 2.
    const float dx = std::max({t.AreaMin.x - at.x, 0.f, at.x - t.AreaMax.x});
    const float dz = std::max({t.AreaMin.z - at.z, 0.f, at.z - t.AreaMax.z});
    // The extra centimetre keeps rounding from lifting this above the exact clearance. Gaps of 3
    // and 4 with a reach of 0.85 give 5 - 0.85 - 0.01 = 4.14.
    return std::sqrt(dx * dx + dz * dz) - t.Reach - 0.01f;
}

// Without a NavMeshAgent the velocity is zero, so Clearance predicts such a walker at the spot
// where it stands.
engine::Vector3 VelocityOf(const engine::Component* c) {
    if (engine::NavMeshAgent* agent = c->GetComponent<engine::NavMeshAgent>()) return agent->Velocity();
    return engine::Vector3(0.f);
}

}  // namespace

void ThreatMap::Gather(P_Controller* player) {
    _threats.clear();
    engine::Transform* body = player->Character->transform();
    const engine::Vector3 me = body->Position();
    const bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
    // RouteSlack divides by this speed, so the floor of 2 also keeps a character with no speed
    // from giving endless times.
    _speed = std::max(2.f, player->Character->MaxSpeed);
    auto walker = [&](engine::Component* c, float reach, float speed, float alert) -> Threat& {
        Threat t;
        t.Name = c->gameObject()->Name();
        t.Position = c->transform()->Position();
        t.Velocity = VelocityOf(c);
        // The stored reach already holds the player's radius and the margin: an attack radius of 1
        // becomes 2. Clearance must not add them again.
        t.Reach = reach + PlayerRadius + Margin;
        t.Speed = speed;
        t.Alert = alert;
        _threats.push_back(t);
        // The reference points into the vector, so a caller has to finish with it before the next
        // threat is pushed, which may move the storage.
        return _threats.back();
    };
    // Seeking adults catch whatever comes within their reach, the player too, whatever the rule.
    if (Mission* mission = Mission::HasInstance() ? Mission::Instance() : nullptr)
        for (const engine::Ref<BotAdult>& ref : mission->GetBotAdultList())
            if (BotAdult* adult = ref.Get()) {
                Threat& t = walker(adult, adult->RadiusAttack, adult->SpeedRun, 4.5f);
                t.IsHunting = adult->Target() == body;
                t.IsSeeker = true;
                t.Forward = adult->transform()->Forward();
                if (SightDetector* sight = adult->Sight.Get()) {
                    t.SightRange = sight->ViewDistance;
                    // Half the field of view, in radians, as a cosine: 90 degrees gives cos 45 =
                    // 0.707. IsSeenOn can then compare it with a dot product.
                    t.SightCosine = std::cos(sight->FieldOfView * 0.5f * 3.14159265f / 180.f);
                }
                if (t.IsHunting) t.Alert = 14.f;
            }
    // The first monster picks its quarry within its radius and runs after it; a box it ignores.
    for (Monster_First* m : engine::FindObjectsOfType<Monster_First>()) {
        Threat& t = walker(m, m->RadiusAttack, m->SpeedRun, disguised ? 3.f : m->Radius + 1.f);
        // The hunt is inferred from movement: it must be heading for the player and moving faster
        // than its walk. With a walk of 2, that means above 2.4.
        t.IsHunting = IsComing(t.Position, t.Velocity, me) && engine::Vec::Magnitude(t.Velocity) > m->SpeedWalk + 0.4f;
    }
    // The second one runs at the player once it comes close; its body kills on touch.
    for (Monster_Second* m : engine::FindObjectsOfType<Monster_Second>()) {
        Threat& t = walker(m, 0.6f, m->SpeedRun, 6.f);
        t.IsHunting = IsComing(t.Position, t.Velocity, me) && engine::Vec::Magnitude(t.Velocity) > m->SpeedWalk + 0.4f;
    }
    // Never marked as hunting, so Clearance predicts it by its heading, not by its speed.
    for (Monster_Third* m : engine::FindObjectsOfType<Monster_Third>()) walker(m, m->RadiusAttack, m->SpeedWalk, 3.f);
    auto area = [&](engine::Component* c) {
        engine::BoxCollider* box = c->GetComponent<engine::BoxCollider>();
        if (!box) return;
        Threat t;
        t.Name = c->gameObject()->Name();
        t.Position = c->transform()->Position();
        t.Reach = PlayerRadius + 0.45f;
        t.Alert = 0.f;
        t.Area = box;
        box->GetWorldBounds(t.AreaMin, t.AreaMax);
        _threats.push_back(t);
    };
    for (Monster_Four* m : engine::FindObjectsOfType<Monster_Four>()) area(m);
    for (Trap* trap : engine::FindObjectsOfType<Trap>()) area(trap);
}

float ThreatMap::Clearance(const Threat& threat, const engine::Vector3& at, float seconds) const {
    if (threat.Area) return FlatDistance(at, threat.Area->ClosestPoint(at)) - threat.Reach;
    // A hunter is assumed to close in at full speed whatever its present heading. From 10 m away
    // at speed 4 with reach 1.5, two seconds leave 10 - 8 - 1.5 = 0.5.
    if (threat.IsHunting) return FlatDistance(at, threat.Position) - threat.Speed * seconds - threat.Reach;
    // A walker keeps its heading for a while; after that it could be anywhere near.
    const float t = std::min(seconds, PredictSeconds);
    const engine::Vector3 ahead = threat.Position + threat.Velocity * t;
    // The doubt grows by half a metre per second over the whole time, also after the heading has
    // stopped counting: at 4 s the heading covers 1.5 s, but 2 m are taken off.
    return FlatDistance(at, ahead) - 0.5f * seconds - threat.Reach;
}

// Each sampled point is tested at the time the player would get there. An empty route, or one with
// no threat to test, returns the largest float, which callers read as clear.
float ThreatMap::RouteSlack(const std::vector<engine::Vector3>& route, float horizonSeconds, bool skipHunting) const {
    float slack = std::numeric_limits<float>::max();
    float walked = 0.f;
    // The second condition lets a route of a single point through once, so standing still is
    // measured too.
    for (size_t i = 0; i + 1 < route.size() || (i == 0 && route.size() == 1); ++i) {
        const engine::Vector3 a = route[i];
        const engine::Vector3 b = route.size() == 1 ? a : route[i + 1];
        const float length = FlatDistance(a, b);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / SampleStep)));
        // Later segments start at 1, because their first point was the last one of the segment
        // before.
        for (int k = i == 0 ? 0 : 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            const engine::Vector3 p = a + (b - a) * f;
            const float seconds = (walked + length * f) / _speed;
            for (const Threat& t : _threats) {
                // Past the horizon walkers no longer count, but fixed areas are tested along the
                // whole route.
                if (!t.Area && (seconds > horizonSeconds || (skipHunting && t.IsHunting))) continue;
                if (t.Area && AreaClearanceAtLeast(t, p) >= slack) continue;
                slack = std::min(slack, Clearance(t, p, seconds));
            }
        }
        walked += length;
        if (route.size() == 1) break;
    }
    return slack;
}

// Time plays no part here, since areas do not move. A route of fewer than two points has no
// segment and returns the largest float.
float ThreatMap::StaticSlack(const std::vector<engine::Vector3>& route) const {
    float slack = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const float length = FlatDistance(route[i], route[i + 1]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / SampleStep)));
        for (int k = 0; k <= steps; ++k) {
            const engine::Vector3 p = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(k) / static_cast<float>(steps));
            for (const Threat& t : _threats)
                if (t.Area && AreaClearanceAtLeast(t, p) < slack) slack = std::min(slack, Clearance(t, p, 0.f));
        }
    }
    return slack;
}

// On false, `route` may still hold the rejected direct way, so callers must go by the result.
bool ThreatMap::SafeRoute(const engine::Vector3& me, const engine::Vector3& goal, std::vector<engine::Vector3>& route) const {
    if (!AutopilotRoute::Plan(me, goal, route)) return false;
    if (RouteSlack(route, RouteHorizon) > 0.f) return true;
    // Round the threat nearest to the direct route, on the side where the way is clear.
    const Threat* blocking = nullptr;
    float worst = std::numeric_limits<float>::max();
    for (const Threat& t : _threats) {
        // Hunters are not walked round, but a detour must still keep clear of them in the
        // RouteSlack test below.
        if (t.IsHunting) continue;
        float d = std::numeric_limits<float>::max();
        // Only the route's corner points are measured here, with each threat where it is now.
        for (const engine::Vector3& p : route) d = std::min(d, Clearance(t, p, 0.f));
        if (d < worst) worst = d, blocking = &t;
    }
    if (!blocking || worst > 2.5f) return false;
    engine::Vector3 centre = blocking->Area ? blocking->Area->ClosestPoint(me) : blocking->Position;
    engine::Vector3 dir(goal.x - me.x, 0.f, goal.z - me.z);
    float len = engine::Vec::Magnitude(dir);
    // Stops the division below when the goal is practically underfoot.
    if (len < 0.01f) return false;
    dir = dir * (1.f / len);
    const engine::Vector3 side(-dir.z, 0.f, dir.x);
    std::vector<engine::Vector3> best;
    float bestLength = std::numeric_limits<float>::max();
    // Tries both sides, near and then wide: a reach of 1.5 gives 2.7 and 4.3 metres either way.
    // The shortest clear detour wins, not the first.
    for (float offset : {blocking->Reach + 1.2f, -(blocking->Reach + 1.2f), blocking->Reach + 2.8f, -(blocking->Reach + 2.8f)}) {
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(centre + side * offset, hit, 1.f, engine::NavMesh::AllAreas)) continue;
        std::vector<engine::Vector3> first, second;
        if (!AutopilotRoute::Plan(me, hit.position, first) || !AutopilotRoute::Plan(hit.position, goal, second)) continue;
        // The second leg's first point is left out so that the joint is not in the route twice.
        first.insert(first.end(), second.begin() + 1, second.end());
        const float length = AutopilotRoute::Length(first);
        // The length is compared first, so the costlier slack test runs only for a detour that
        // could win.
        if (length < bestLength && RouteSlack(first, RouteHorizon) > 0.f) bestLength = length, best = std::move(first);
    }
    if (best.empty()) return false;
    route = std::move(best);
    return true;
}

bool ThreatMap::IsSeenOn(const std::vector<engine::Vector3>& route) const {
    float walked = 0.f;
    // The limit is checked as a segment begins, so one that starts before 15 m is looked at to its
    // end.
    for (size_t i = 0; i + 1 < route.size() && walked < 15.f; ++i) {
        const float length = FlatDistance(route[i], route[i + 1]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int k = 1; k <= steps; ++k) {
            const engine::Vector3 p = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(k) / static_cast<float>(steps));
            for (const Threat& t : _threats) {
                // A seeker already hunting is left out; Clearance and IsThreatened account for it.
                if (!t.IsSeeker || t.IsHunting) continue;
                engine::Vector3 to(p.x - t.Position.x, 0.f, p.z - t.Position.z);
                const float d = engine::Vec::Magnitude(to);
                if (d > t.SightRange || d < 0.01f) continue;
                // The dot product over the distance is the cosine of the angle off the seeker's
                // gaze; below SightCosine the point lies outside its view.
                if ((to.x * t.Forward.x + to.z * t.Forward.z) / d < t.SightCosine) continue;
                engine::NavMeshHit hit;
                // No hit on the navmesh between seeker and point counts as a clear line of sight.
                if (!engine::NavMesh::Raycast(t.Position, p, hit, engine::NavMesh::AllAreas)) return true;
            }
        }
        walked += length;
    }
    return false;
}

bool ThreatMap::IsThreatened(const engine::Vector3& me) const {
    for (const Threat& t : _threats) {
        if (t.Area) continue;
        const float d = FlatDistance(me, t.Position);
        // This close, direction does not matter. With a reach of 2 anything under 2.8 m counts;
        // from there to the alert distance it must be hunting or coming.
        if (d < t.Reach + 0.8f) return true;
        if (d < t.Alert && (t.IsHunting || IsComing(t.Position, t.Velocity, me))) return true;
    }
    return false;
}
