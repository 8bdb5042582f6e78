#include "app/autopilot/EscapeRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/NavMesh.h"
#include "app/autopilot/AutopilotRoute.h"
#include "app/autopilot/GroundPlane.h"
#include "app/autopilot/ThreatMap.h"

namespace {
constexpr size_t PlannedProbes = 10;    // of the 48, the ones planned in full
constexpr float StraightToPath = 1.2f;  // a walk on the mesh is about this much longer than the straight line
}  // namespace

bool PlanEscape(const ThreatMap& threats, const engine::Vector3& me, std::vector<engine::Vector3>& route) {
    std::vector<const Threat*> chasers;
    for (const Threat& t : threats.All())
        if (!t.Area && (t.IsHunting || (FlatDistance(me, t.Position) < t.Alert && IsComing(t.Position, t.Velocity, me))))
            chasers.push_back(&t);
    std::vector<engine::Vector3> candidates;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8.f;
        for (float r : {5.f, 10.f, 15.f}) {
            engine::NavMeshHit hit;
            const engine::Vector3 probe(me.x + std::cos(a) * r, me.y, me.z + std::sin(a) * r);
            // A probe past a wall snaps onto its foot: corners are where the chased get caught.
            if (engine::NavMesh::SamplePosition(probe, hit, 0.6f, engine::NavMesh::AllAreas)) candidates.push_back(hit.position);
        }
    }
    // Paths for everyone to every probe are the costly part: rank the probes by a straight-line
    // guess of the same score first and plan only the most promising ones.
    std::vector<std::pair<float, engine::Vector3>> ranked;
    ranked.reserve(candidates.size());
    for (const engine::Vector3& c : candidates) {
        const float mine = FlatDistance(me, c) * StraightToPath;
        float lead = 8.f, end = 12.f;
        for (const Threat* t : chasers)
            lead = std::min(lead, FlatDistance(t->Position, c) * StraightToPath * threats.PlayerSpeed() / std::max(1.f, t->Speed) -
                                      mine - t->Reach);
        for (const Threat& t : threats.All())
            if (!t.Area) end = std::min(end, FlatDistance(c, t.Position) - t.Reach);
        ranked.emplace_back(1.5f * lead + 0.3f * end + 0.05f * mine, c);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (ranked.size() > PlannedProbes) ranked.resize(PlannedProbes);

    std::vector<engine::Vector3> best;
    float bestScore = -std::numeric_limits<float>::max();
    for (const auto& [guess, c] : ranked) {
        std::vector<engine::Vector3> path;
        if (!AutopilotRoute::Plan(me, c, path)) continue;
        const float length = AutopilotRoute::Length(path);
        if (length < 2.f || length > 28.f) continue;
        if (threats.StaticSlack(path) < 0.f) continue;
        float lead = 8.f;
        float hidden = 0.f;  // out of the chasers' sight there, they lose the player
        for (const Threat* t : chasers) {
            float theirs = AutopilotRoute::PathLength(t->Position, c);
            if (theirs < 0.f) theirs = FlatDistance(t->Position, c) * 1.5f;
            lead = std::min(lead, theirs * threats.PlayerSpeed() / std::max(1.f, t->Speed) - length - t->Reach);
            engine::NavMeshHit hit;
            if (t->IsSeeker && engine::NavMesh::Raycast(t->Position, c, hit, engine::NavMesh::AllAreas)) hidden += 1.f;
        }
        if (!chasers.empty()) hidden /= static_cast<float>(chasers.size());
        float end = 12.f;
        for (const Threat& t : threats.All())
            if (!t.Area) end = std::min(end, FlatDistance(c, t.Position) - t.Reach);
        // Running from one thing into another is no escape.
        const float others = threats.RouteSlack(path, 3.f, true);
        const float slack = std::min(threats.RouteSlack(path, 2.5f), 3.f) + (others < 0.f ? 10.f * others - 5.f : 0.f);
        // Room to run on past the end: walls close by in the four directions count against it.
        int walls = 0;
        for (const engine::Vector3& d : {engine::Vector3(3, 0, 0), engine::Vector3(-3, 0, 0), engine::Vector3(0, 0, 3),
                                         engine::Vector3(0, 0, -3)}) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::Raycast(c, c + d, hit, engine::NavMesh::AllAreas)) ++walls;
        }
        const float score = 1.5f * lead + slack + 0.3f * end + 0.05f * length - 1.f * static_cast<float>(walls) + 2.f * hidden;
        if (score > bestScore) bestScore = score, best = std::move(path);
    }
    if (best.size() < 2) return false;
    route = std::move(best);
    return true;
}
