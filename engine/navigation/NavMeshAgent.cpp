/*
 * Drives one object along the navigation mesh by writing straight into its Detour crowd agent.
 * OnEnable and OnDisable take it in and out of the crowd through NavCrowd; in between,
 * SetDestination snaps a target to the mesh, then keeps, slides or replans the corridor. A new,
 * slid or reset path raises _pathVersion, which tells RemainingDistance that its cached distance
 * and corners are stale. Without a crowd record, SetDestination returns false and
 * RemainingDistance gives 0.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/detail/NavMeshData.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

constexpr int MaxPathPolygons = 256;  // the crowd's corridor holds as many
constexpr int MaxStraightCorners = 256;
// How far from a destination the mesh is searched for the point to walk to.
const Vector3 DestinationExtents{4.f, 8.f, 4.f};
// A chased target that moved less than this slides the path's end instead of planning anew.
constexpr float RetargetDistance = 1.f;

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace

REGISTER_COMPONENT(NavMeshAgent, [](auto& f) {
    f.Field("Speed", &NavMeshAgent::Speed)
        .Field("AngularSpeed", &NavMeshAgent::AngularSpeed)
        .Field("Acceleration", &NavMeshAgent::Acceleration)
        .Field("StoppingDistance", &NavMeshAgent::StoppingDistance)
        .Field("Radius", &NavMeshAgent::Radius)
        .Field("Height", &NavMeshAgent::Height)
        .Field("BaseOffset", &NavMeshAgent::BaseOffset)
        .Field("AutoBraking", &NavMeshAgent::AutoBraking);
});

void NavMeshAgent::OnEnable() {
    NavCrowd::Register(this);
    // The crowd works with the point on the mesh, so BaseOffset comes off first: a transform at
    // height 1.5 with an offset of 0.5 joins at 1.0. Resume runs only once Join has succeeded.
    if (NavCrowd::Join(this, transform()->Position() - Vector3(0, BaseOffset, 0))) NavCrowd::Resume(this);
}

void NavMeshAgent::OnDisable() {
    // Leaves the crowd where it stands; the transform keeps its place.
    NavCrowd::Unregister(this);
}

// Tries the cheapest way first: an unchanged end returns at once, a nearby one drags the
// corridor's end along, and the rest get a full findPath.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshData* mesh = NavMeshData::Current();
    dtCrowdAgent* ag = NavCrowd::State(this);
    if (!IsActiveAndEnabled() || !mesh || !ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        // Logged once, not every frame; the flag clears when a later call plans a path.
        if (!_warnedOffMesh)
            Log::Warning("SetDestination on \"", gameObject()->Name(),
                         "\" needs an enabled agent standing on a navigation mesh");
        _warnedOffMesh = true;
        return false;
    }
    dtQueryFilter filter;
    // Game code sets the same destination frame after frame: its mesh point is looked up once.
    if (_nearestMesh != mesh->Serial() || target != _nearestTarget) {
        // A failed search is remembered too, as reference 0, so repeating a target far from the
        // mesh costs no new search. The serial belongs to the key because a polygon reference
        // means something only in the mesh it came from.
        _nearestRef = mesh->FindNearest(target, DestinationExtents, filter, _nearestEnd);
        _nearestMesh = mesh->Serial();
        _nearestTarget = target;
    }
    const dtPolyRef endRef = _nearestRef;
    const Vector3 end = _nearestEnd;
    if (!endRef) return false;

    dtNavMeshQuery* query = mesh->Query();
    const float endPos[3] = {end.x, end.y, end.z};
    // Game code sets the destination every frame; an unchanged one keeps the path it has.
    if (HasPath() && glm::length(end - _destination) < 1e-4f) return true;
    // A partial path ends in another polygon than the target's, so it is planned again rather than
    // slid.
    if (HasPath() && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial) {
        // A chased target moves a little every frame: slide the end of the corridor after it.
        if (glm::length(end - _destination) < RetargetDistance &&
            ag->corridor.moveTargetPosition(endPos, query, &filter) &&
            dtVdist(ag->corridor.getTarget(), endPos) < 1e-3f) {
            // The slide may have carried the end into a neighbouring polygon, so the reference is
            // read back from the corridor. A wall can stop the slide short; if the end is not
            // within 0.001 of the wanted point, the full plan below runs instead.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, endPos);
            // The old look-ahead corners lead to the former end; at zero, RemainingDistance
            // measures the whole path until the crowd fills them again.
            ag->ncorners = 0;
            _destination = end;
            _arrived = false;
            ++_pathVersion;
            return true;
        }
    }

    dtPolyRef path[MaxPathPolygons];
    int count = 0;
    dtStatus status =
        query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, endPos, &filter, path, &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    float reachable[3];
    dtVcopy(reachable, endPos);
    // Detour still succeeds when the target is out of reach and gives the way to the nearest
    // polygon it found. The last polygon then differs from endRef, and the path has to end at that
    // polygon's point closest to the target.
    bool partial = path[count - 1] != endRef;
    if (partial && dtStatusFailed(query->closestPointOnPoly(path[count - 1], endPos, reachable, nullptr))) return false;

    // Planned here rather than by the crowd's queue, so RemainingDistance is right at once.
    ag->corridor.setCorridor(reachable, path, count);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, endPos);
    // No queued request is left open, and the VALID state tells the crowd that the corridor is
    // ready to follow.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->ncorners = 0;
    _destination = end;
    _hasDestination = true;
    _arrived = false;
    _warnedOffMesh = false;
    ++_pathVersion;
    return true;
}

Vector3 NavMeshAgent::Destination() const {
    if (_hasDestination) return _destination;
    return transform()->Position() - Vector3(0, BaseOffset, 0);
}

bool NavMeshAgent::HasPath() const {
    const dtCrowdAgent* ag = NavCrowd::State(this);
    return ag && _hasDestination && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
           ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

float NavMeshAgent::RemainingDistance() const {
    if (!HasPath()) return 0.f;
    if (_remainingTick == NavCrowd::UpdateCount() && _remainingPath == _pathVersion) return _remaining;
    const dtCrowdAgent* ag = NavCrowd::State(this);
    NavMeshData* mesh = NavMeshData::Current();
    if (!mesh) return 0.f;

    // Negative means not known yet, so both shortcuts below can fall through to the full
    // measurement.
    float total = -1.f;
    // The crowd's look-ahead corners are fresh after each update (cleared whenever the path changes).
    if (ag->ncorners > 0) {
        float through = 0.f;
        Vector3 from = ToVector(ag->npos);
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 to = ToVector(&ag->cornerVerts[i * 3]);
            through += glm::length(to - from);
            from = to;
        }
        if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
            total = through;
        } else if (_cornersPath == _pathVersion) {
            // Example: stored corners 0, 3, 7 and 12 m along the path have tails 12, 9, 5 and 0.
            // From 1 m, look-ahead corners at 3 and 7 give through = 6, and the tail at 7 adds 5,
            // so 11 m are left.
            for (size_t i = 0; i < _corners.size(); ++i)
                if (glm::length(_corners[i] - from) < 1e-3f) {
                    total = through + _cornerTails[i];
                    break;
                }
        }
    }
    if (total < 0.f) {
        // The whole straight path; its corners serve the next frames.
        float corners[MaxStraightCorners * 3];
        int count = 0;
        dtStatus status = mesh->Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                          ag->corridor.getPathCount(), corners, nullptr, nullptr,
                                                          &count, MaxStraightCorners);
        _corners.clear();
        _cornerTails.clear();
        if (dtStatusFailed(status) || count == 0) {
            total = dtVdist(ag->npos, ag->corridor.getTarget());
        } else {
            for (int i = 0; i < count; ++i) _corners.push_back(ToVector(&corners[i * 3]));
            _cornerTails.assign(count, 0.f);
            for (int i = count - 2; i >= 0; --i)
                _cornerTails[i] = _cornerTails[i + 1] + glm::length(_corners[i + 1] - _corners[i]);
            total = glm::length(_corners[0] - ToVector(ag->npos)) + _cornerTails[0];
        }
        _cornersPath = _pathVersion;
    }
    _remaining = total;
    _remainingTick = NavCrowd::UpdateCount();
    _remainingPath = _pathVersion;
    return total;
}

Vector3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* ag = NavCrowd::State(this);
    return ag ? ToVector(ag->vel) : Vector3(0);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!IsAwake() || !IsActiveAndEnabled() || !NavMeshData::Current()) return false;
    if (!NavCrowd::Join(this, position - Vector3(0, BaseOffset, 0))) return false;
    _hasDestination = false;
    _arrived = false;
    const dtCrowdAgent* ag = NavCrowd::State(this);
    // Join may have put the agent at a nearby mesh point, so the transform follows npos rather
    // than the requested position.
    transform()->SetPosition(ToVector(ag->npos) + Vector3(0, BaseOffset, 0));
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _arrived = false;
    ++_pathVersion;
    NavCrowd::ResetTarget(this);
}

void NavMeshAgent::Describe(DescribeList& out) const {
    char text[96];
    if (HasPath()) {
        std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f) %.2f m left%s", _destination.x, _destination.y,
                      _destination.z, RemainingDistance(), _isStopped ? ", stopped" : "");
        out.emplace_back("Destination", text);
    } else {
        out.emplace_back("Destination", IsOnNavMesh() ? "none" : "off the mesh");
    }
}

}  // namespace engine
