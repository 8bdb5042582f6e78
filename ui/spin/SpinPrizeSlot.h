#pragma once
#include <optional>
#include <string>

#include "data/WheelReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MonoBase.h"

// A spin milestone under the wheel: pulses once it can be claimed, ticked once claimed.
class SpinPrizeSlot : public MonoBase {
public:
    int Id = 0;  // the milestone it shows
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtNumberSpin;
    engine::Ref<engine::Text> TxtValue;
    engine::Ref<engine::GameObject> TickIcon;
    std::string UiAtlas = "UI";
    std::string SkinAtlas = "Skin";
    std::string BoxAtlas = "Box";

    const std::optional<::WheelReward>& WheelReward() const { return _reward; }
    bool IsPulsing() const { return _isTween; }

    void Config();
    void OnClick();

    void Awake() override;

private:
    void StopPulse();

    std::optional<::WheelReward> _reward;
    bool _isTween = false;
    engine::Tween _pulse;
};
