#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

namespace engine {
class Collider;
}  // namespace engine

class BotAI;
class ItemBase;

// Items a wanderer carries; handed to the delivery table on contact, let go on death.
class BotCatch : public MonoBase {
public:
    std::vector<engine::Ref<engine::Transform>> PointList;  // carry slots on the body
    GameAction<GameEnum::CatchType> CatchCallback;

    bool IsHasCatch() const { return !_itemCatchList.empty(); }
    void Awake() override;
    void Release();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Ref<BotAI> _botAi;
    int32_t _index = 0;
    std::vector<engine::Ref<ItemBase>> _itemCatchList;
};
