/*
 * Opens a door a single time, either by deactivating its object or by tweening it upwards.
 */
#include "game/world/Door.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/SoundUtils.h"

REGISTER_COMPONENT(Door, [](auto& f) {
    f.Field("Type", &Door::Type);
});

namespace {
constexpr float SlideOpenHeight = 9.8f;
constexpr float SlideDuration = 0.5f;
}  // namespace

void Door::Open() {
    // Once: a second walk-in must not replay the sound and the slide.
    if (_isOpen) return;
    _isOpen = true;
    if (Type == GameEnum::DoorType::Hidden) {
        gameObject()->SetActive(false);
        return;
    }
    SoundUtils::DoorOpen();
    engine::Vector3 local = transform()->LocalPosition();
    // Only y changes, and the height is an absolute local position: a door resting at y 2 rises by
    // 7.8, not 9.8.
    engine::Tweens::LocalMove(transform(), {local.x, SlideOpenHeight, local.z}, SlideDuration);
}
