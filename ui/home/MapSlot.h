#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/MonoBase.h"

// A map card: its lock and price against the diamond balance, or its win and loss counters.
class MapSlot : public MonoBase {
public:
    int Id = 0;
    int DiamondRequire = 0;
    std::string Title;
    engine::Ref<engine::GameObject> PanelLock;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtWin;
    engine::Ref<engine::Text> TxtLose;
    engine::Ref<engine::Text> TxtDiamond;

    void Awake() override;
    // Redrawn whenever the cards come on screen, since balances change elsewhere.
    void OnEnable() override;
    void Init();
    void OnClick();
};
