/*
 * Turns a touch by the player or a bot into one pickup: sound, flag, callback, effect, then
 * deactivation.
 */
#include "game/world/ItemBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/PoolUtils.h"
#include "framework/SoundUtils.h"
#include "game/PoolConstants.h"
#include "game/Tags.h"

REGISTER_COMPONENT(ItemBase, [](auto& f) {
    f.Field("Type", &ItemBase::Type);
});

// Does not test the flag itself, so direct callers check IsComplete() first.
void ItemBase::Catch() {
    // Set before the callback, so a listener asking IsComplete() already sees the item as taken.
    _isComplete = true;
    ItemCatchCallback.Invoke();
    engine::Vector3 effectAt = transform()->Position() + engine::Vector3{0.f, 0.5f, 0.f};
    PoolUtils::Spawn(PoolConstants::ClaimItem, effectAt, engine::Quat::Identity, 1.f);
    gameObject()->SetActive(false);
}

void ItemBase::OnTriggerEnter(engine::Collider* other) {
    // Two touches in one step must not count the item twice.
    if (!other || _isComplete) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag(Tags::Player) && !go->CompareTag(Tags::AI)) return;
    SoundUtils::ClaimItem();
    Catch();
}
