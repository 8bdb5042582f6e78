#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

class ItemBase;

// Arrow around the player pointing at the nearest uncollected item.
class P_Navigate : public MonoBase {
public:
    engine::Ref<engine::Transform> Arrow;

    void Update() override;
    void StartFind();
    void Hide();

private:
    engine::Routine SearchRoutine();

    engine::Ref<ItemBase> _target;
    bool _isActive = false;
};
