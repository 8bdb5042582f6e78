#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

namespace engine {
class Collider;
}  // namespace engine

class ItemBase;

// The player's carried items; its presence marks the player's collider for seekers and monsters.
class P_Catch : public MonoBase {
public:
    GameAction<GameEnum::CatchType> CatchCallback;

    int CarriedCount() const { return _index; }
    void Start() override;
    void Catch(ItemBase* item);
    void Release();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    std::vector<engine::Ref<ItemBase>> _itemCatchList;
    int _index = 0;
};
