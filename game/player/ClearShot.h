#pragma once

#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

// Places for fixed cameras (the win shot, the wheel's close-ups) that see their subject in
// plain view: nothing but the subject between the camera and the subject's chest and head, and
// the camera itself standing in no wall, furniture or character.
namespace ClearShot {

inline constexpr float ChestHeight = 0.8f;  // from the subject's feet
inline constexpr float HeadHeight = 1.3f;

bool Sees(const engine::Transform* subject, const engine::Vector3& camera, int layerMask = engine::LayerMask::Everything);

// The wanted place when it sees the subject; otherwise the first that does of the places that
// swing round the subject (keeping the height) and come closer. Nothing when none does.
std::optional<engine::Vector3> Find(const engine::Transform* subject, const engine::Vector3& wanted,
                                    int layerMask = engine::LayerMask::Everything);

// Rotation that looks from `camera` at the subject, between its chest and head.
engine::Quaternion LookAtSubject(const engine::Transform* subject, const engine::Vector3& camera);

}  // namespace ClearShot
