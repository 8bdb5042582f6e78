/*
 * Remembers, for each root moved by a fixed step, where that step began and ended, and turns this
 * into an offset for drawing. Stepped writes the tracks and Offset reads them, while Forget and
 * the reset before the world goes drop them.
 */
#include "engine/core/DrawnMotion.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ModuleResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<DrawnMotion::Track> tracks;

DrawnMotion::Track* Find(const Transform* root) {
    for (auto& t : tracks)
        if (t.Root.Raw() == root) return &t;
    return nullptr;
}
}  // namespace

bool DrawnMotion::Enabled() { return !Application::IsHeadless(); }

void DrawnMotion::Stepped(Transform* root, const Vector3& from, const Vector3& to) {
    if (!root) return;
    // Roots that are gone are swept out here, so the list does not grow with them.
    std::erase_if(tracks, [](const Track& t) { return !t.Root; });
    Track* track = Find(root);
    if (!track) track = &tracks.emplace_back(Track{Ref<Transform>(root)});
    track->From = from;
    track->To = to;
}

void DrawnMotion::Forget(const Transform* root) {
    std::erase_if(tracks, [root](const Track& t) { return t.Root.Raw() == root || !t.Root; });
}

Vector3 DrawnMotion::Offset(const Track& track) {
    const Transform* root = track.Root.Get();
    if (!root || track.From == track.To || root->Position() != track.To) return Vector3(0);
    // From x = 0 to x = 1 with a fraction of 0.25, the offset is -0.75 and the root is drawn at
    // 0.25.
    return (track.From - track.To) * (1.f - Time::FixedStepFraction());
}

Vector3 DrawnMotion::Offset(const Transform* root) {
    const Track* track = root ? Find(root) : nullptr;
    return track ? Offset(*track) : Vector3(0);
}

Vector3 DrawnMotion::DrawnPosition(const Transform* transform) {
    return transform ? transform->Position() + Offset(transform) : Vector3(0);
}

const std::vector<DrawnMotion::Track>& DrawnMotion::Tracks() { return tracks; }

REGISTER_MODULE_RESET(drawnMotion, BeforeWorld, [] { tracks.clear(); });

}  // namespace engine
