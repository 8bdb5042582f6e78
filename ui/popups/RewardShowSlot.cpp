/*
 * Fills one prize slot from a RewardShowClass. The type picks the atlas, the sprite and the icon
 * size, and decides whether Data is printed as an amount or used as an id in the sprite's name.
 */
#include "ui/popups/RewardShowSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(RewardShowSlot, [](auto& f) {
    f.Field("Icon", &RewardShowSlot::Icon);
    f.Field("TxtAmount", &RewardShowSlot::TxtAmount);
    f.Field("UiAtlas", &RewardShowSlot::UiAtlas);
    f.Field("SkinAtlas", &RewardShowSlot::SkinAtlas);
    f.Field("BoxAtlas", &RewardShowSlot::BoxAtlas);
});

namespace {

// Width and height both get the same size, so the icon is square whatever the sprite's shape. An
// icon without a RectTransform still changes its picture but keeps its size.
void SetIcon(engine::Image* icon, const std::string& atlas, const std::string& sprite, float size) {
    if (!icon) return;
    icon->SetSprite(atlas, sprite);
    if (auto* rect = icon->gameObject()->GetComponent<engine::RectTransform>()) rect->SetSize({size, size});
}

}  // namespace

void RewardShowSlot::Config(const RewardShowClass& reward) {
    engine::Text* amount = TxtAmount.Get();
    // The slot may have shown a skin or box before, which hides the amount, so it is switched on
    // first and the item cases hide it again.
    if (amount) amount->gameObject()->SetActive(true);
    switch (reward.Type) {
        case GameEnum::ItemType::Diamond:
            SetIcon(Icon.Get(), UiAtlas, "diamond_icon", CurrencyIconSize);
            if (amount) amount->SetText(std::to_string(reward.Data));
            break;
        case GameEnum::ItemType::Gold:
            SetIcon(Icon.Get(), UiAtlas, "gold_icon", CurrencyIconSize);
            if (amount) amount->SetText(std::to_string(reward.Data));
            break;
        case GameEnum::ItemType::Skin:
            // Data is an id here: 7 picks the sprite "s_7". The amount is hidden because an id is
            // not a quantity.
            SetIcon(Icon.Get(), SkinAtlas, "s_" + std::to_string(reward.Data), ItemIconSize);
            if (amount) amount->gameObject()->SetActive(false);
            break;
        case GameEnum::ItemType::Box:
            SetIcon(Icon.Get(), BoxAtlas, "box_" + std::to_string(reward.Data), ItemIconSize);
            if (amount) amount->gameObject()->SetActive(false);
            break;
        default:
            engine::Log::Error("RewardShowSlot: unknown prize type ", static_cast<int>(reward.Type));
            break;
    }
}
