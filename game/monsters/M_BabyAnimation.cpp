/*
 * Plays one fixed animator state, picked by the Type field, when the component awakes.
 */
#include "game/monsters/M_BabyAnimation.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(M_BabyAnimation, [](auto& f) {
    f.Field("Type", &M_BabyAnimation::Type);
});

void M_BabyAnimation::Awake() {
    MonoBase::Awake();
    static const std::array<const char*, 6> names = {"Idle1", "Idle2", "Run1", "Run2", "Cry1", "Cry2"};
    int index = static_cast<int>(Type);
    // A Type outside 0 to 5 plays nothing, which keeps the lookup inside the table.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play(names[index]);
}
