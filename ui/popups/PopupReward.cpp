#include "ui/popups/PopupReward.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundUtils.h"
#include "ui/home/ChildLookup.h"
#include "ui/popups/RewardShowSlot.h"

REGISTER_COMPONENT(PopupReward, [](auto& f) {
    f.Field("PopupBase", &PopupReward::PopupBase);
    f.Field("Slots", &PopupReward::Slots);
});

void PopupReward::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonClose", this, &PopupReward::Hide);
}

void PopupReward::Show(const std::vector<RewardShowClass>& rewards) {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupReward: PopupBase is not set, the prizes cannot be shown");
    for (auto& slot : Slots)
        if (slot) slot->gameObject()->SetActive(false);
    for (size_t i = 0; i < rewards.size(); ++i) {
        RewardShowSlot* slot = i < Slots.size() ? Slots[i].Get() : nullptr;
        if (!slot) {
            // Already paid by the caller: only the picture is missing.
            engine::Log::Error("PopupReward: no slot ", i, " for the prize; ", rewards.size(), " prizes, ", Slots.size(),
                               " slots");
            continue;
        }
        slot->gameObject()->SetActive(true);
        slot->Config(rewards[i]);
    }
    SoundUtils::RewardShow();
}

void PopupReward::Hide() {
    if (PopupBase) PopupBase->Hide();
}
