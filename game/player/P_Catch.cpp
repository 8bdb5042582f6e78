/*
 * Holds the items the player carries, with _index as their count, and announces changes through
 * CatchCallback. Items leave through Release, or are handed to MissionTarget when the player
 * touches a collider with the target tag.
 */
#include "game/player/P_Catch.h"

#include "game/world/MissionTarget.h"
#include "game/Tags.h"
#include "framework/SoundUtils.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/ItemBase.h"

REGISTER_COMPONENT(P_Catch);

void P_Catch::Start() {
    _itemCatchList.clear();
}

void P_Catch::Catch(ItemBase* item) {
    _itemCatchList.emplace_back(item);
    ++_index;
    CatchCallback.Invoke(GameEnum::CatchType::Catch);
    SoundUtils::ClaimItem();
}

void P_Catch::Release() {
    for (size_t i = 0; i < _itemCatchList.size(); ++i) {
        // Lowered before the callback: with three items, listeners reading CarriedCount see 2, 1,
        // 0.
        --_index;
        CatchCallback.Invoke(GameEnum::CatchType::Release);
    }
    _itemCatchList.clear();
}

void P_Catch::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->Tag() != Tags::TargetMission) return;
    if (_itemCatchList.empty()) return;
    // Emptied before delivery, so a call coming back here finds nothing to deliver twice.
    auto carried = std::move(_itemCatchList);
    _itemCatchList.clear();
    for (auto& item : carried) {
        if (ItemBase* i = item.Get()) MissionTarget::Instance()->PutItem(i);
    }
    _index = 0;
    CatchCallback.Invoke(GameEnum::CatchType::Clear);
    SoundUtils::PutItem();
}
