#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"

class ItemBase;

// The delivery point: counts items that carriers bring to it.
class MissionTarget : public SingletonGame<MissionTarget> {
public:
    engine::Ref<engine::GameObject> Tutorial;  // hint shown at the delivery point
    GameAction<> CollectItemCallback;
    GameAction<> SuccessCallback;  // the delivered count reached the level's MaxItem

    int IndexItem() const { return _indexItem; }
    void Start() override;
    void PutItem(ItemBase* item);

private:
    int _indexItem = 0;
};
