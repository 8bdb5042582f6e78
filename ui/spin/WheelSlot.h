#pragma once
#include <string>

#include "data/WheelConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MonoBase.h"

// One prize sector on the lucky wheel, turned to its angle.
class WheelSlot : public MonoBase {
public:
    engine::Ref<engine::Transform> RectSlot;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtAmount;
    std::string UiAtlas = "UI";
    std::string SkinAtlas = "Skin";
    std::string BoxAtlas = "Box";

    static constexpr float ItemIconWidth = 72.f;
    static constexpr float ItemIconHeight = 95.f;

    float Angle() const { return _angle; }
    // The sector as it was laid out (its offered item in DataTemp).
    const ::WheelConfig& WheelConfig() const { return _config; }

    // Shows sector `c` (already laid out by WheelModels) at `angle` degrees.
    void Config(const ::WheelConfig& c, float angle);

    void Awake() override;

private:
    ::WheelConfig _config;
    float _angle = 0.f;
    engine::Vector2 _iconSize{0, 0};  // the content's size, for currency sectors
};
