#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MonoBase.h"
#include "ui/popups/RewardShowClass.h"

// One prize in the reward popup: its picture, and its amount for gold and diamonds.
class RewardShowSlot : public MonoBase {
public:
    static constexpr float CurrencyIconSize = 100.f;
    static constexpr float ItemIconSize = 128.f;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtAmount;
    std::string UiAtlas = "UI";
    std::string SkinAtlas = "Skin";
    std::string BoxAtlas = "Box";

    void Config(const RewardShowClass& reward);
};
