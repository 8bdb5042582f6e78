#pragma once

#include "framework/MonoBase.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

namespace engine {
class Collider;
}  // namespace engine

// A collectable item: picked up by touch (player or wandering bot), counted on the collect panel.
class ItemBase : public MonoBase {
public:
    GameEnum::CollectItemType Type = GameEnum::CollectItemType::Block;
    GameAction<> ItemCatchCallback;  // once, when picked up

    bool IsComplete() const { return _isComplete; }
    void Catch();
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool _isComplete = false;
};
