/*
 * Starts one of two animator states on Awake, chosen by Type.
 */
#include "game/monsters/M_Grimae.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(M_Grimae, [](auto& f) {
    f.Field("Type", &M_Grimae::Type);
});

void M_Grimae::Awake() {
    MonoBase::Awake();
    static const std::array<const char*, 2> names = {"Idle", "Run"};
    int index = static_cast<int>(Type);
    // Type is the table index, so only 0 and 1 pass; other values leave the animator alone.
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play(names[index]);
}
