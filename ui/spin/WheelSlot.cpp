/*
 * Draws one wheel sector. Awake records the icon's original size, then Config stores the sector,
 * turns it and chooses sprite, size and label by reward type. Config relies on Awake having run,
 * since _iconSize is zero until then.
 */
#include "ui/spin/WheelSlot.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(WheelSlot, [](auto& f) {
    f.Field("RectSlot", &WheelSlot::RectSlot)
        .Field("Icon", &WheelSlot::Icon)
        .Field("TxtAmount", &WheelSlot::TxtAmount)
        .Field("UiAtlas", &WheelSlot::UiAtlas)
        .Field("SkinAtlas", &WheelSlot::SkinAtlas)
        .Field("BoxAtlas", &WheelSlot::BoxAtlas);
});

using Item = GameEnum::ItemType;

namespace {
// Gives null for an unset icon, so both callers test the result.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void WheelSlot::Awake() {
    MonoBase::Awake();
    if (engine::RectTransform* rect = RectOf(Icon)) _iconSize = rect->SizeDelta;
}

void WheelSlot::Config(const ::WheelConfig& c, float angle) {
    _config = c;
    _angle = angle;
    if (engine::Transform* rect = RectSlot.Get()) rect->SetLocalEulerAngles({0.f, 0.f, angle});
    bool isItem = c.Type == Item::Skin || c.Type == Item::Box;
    if (engine::Image* icon = Icon.Get()) {
        // DataTemp completes the sprite name: skin 3 uses "s_3". Any type besides skin, box and
        // gold gets the diamond icon.
        if (c.Type == Item::Skin)
            icon->SetSprite(SkinAtlas, "s_" + std::to_string(c.DataTemp));
        else if (c.Type == Item::Box)
            icon->SetSprite(BoxAtlas, "box_" + std::to_string(c.DataTemp));
        else
            icon->SetSprite(UiAtlas, c.Type == Item::Gold ? "gold_icon" : "diamond_icon");
    }
    // Currency sectors restore the recorded size, undoing the 72 by 95 left by an earlier skin or
    // box.
    if (engine::RectTransform* rect = RectOf(Icon))
        rect->SetSizeDelta(isItem ? engine::Vector2{ItemIconWidth, ItemIconHeight} : _iconSize);
    if (engine::Text* amount = TxtAmount.Get()) {
        amount->gameObject()->SetActive(!isItem);
        amount->SetText(std::to_string(c.Amount));
    }
}
