/*
 * Sets two arms pulsing in Awake() and kills the player when a collider with the player's tag
 * enters its trigger. There is no Update(), and the two parts share no state.
 */
#include "game/monsters/Monster_Four.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Tags.h"
#include "game/monsters/MonsterRules.h"

REGISTER_COMPONENT(Monster_Four, [](auto& f) {
    f.Field("RatioScale", &Monster_Four::RatioScale);
    f.Field("ArmLeft", &Monster_Four::ArmLeft);
    f.Field("ArmRight", &Monster_Four::ArmRight);
});

void Monster_Four::Awake() {
    MonoBase::Awake();
    // Each arm draws its own period, so the two pulse out of step.
    for (engine::Transform* arm : {ArmLeft.Get(), ArmRight.Get()}) {
        // Either arm may be left unset; the other still gets its tween.
        if (!arm) continue;
        engine::Tweens::ScaleZ(arm, RatioScale, engine::Random::Range(0.5f, 1.f))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
    }
}

void Monster_Four::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag(Tags::Player)) MonsterRules::KillPlayer();
}
