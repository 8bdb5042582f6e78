/*
 * Lays out prizes the caller has already paid, one per slot, and centres them when there are fewer
 * prizes than slots. Awake must run before Show, because it records the slots' scene positions.
 * Show measures from these records and not from where the slots stand now, so repeated showings do
 * not drift.
 */
#include "ui/popups/PopupReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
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
    for (auto& slot : Slots) {
        engine::RectTransform* rt = slot ? slot->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        // A place is pushed even for a missing slot or one without a RectTransform, so that
        // _slotPlaces[i] keeps matching Slots[i].
        _slotPlaces.push_back(rt ? rt->AnchoredPosition : engine::Vector2{0, 0});
    }
}

void PopupReward::Show(const std::vector<RewardShowClass>& rewards) {
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupReward: PopupBase is not set, the prizes cannot be shown");
    // Slots are reused, so all go dark first; otherwise a longer earlier list would leave its
    // extra prizes visible.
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
    // Fewer prizes than slots: the shown ones sit in the middle of the row, not at its left.
    const size_t shown = std::min(rewards.size(), Slots.size());
    if (shown > 0 && shown < _slotPlaces.size() && _slotPlaces.size() >= 2) {
        // The gap between the first two places is taken as the spacing of the whole row. With
        // places at x = 0, 100 and 200 and two prizes, the middle is 100 and the offsets are -0.5
        // and +0.5 steps, so the prizes land at 50 and 150.
        const engine::Vector2 step = _slotPlaces[1] - _slotPlaces[0];
        const engine::Vector2 middle = (_slotPlaces.front() + _slotPlaces.back()) * 0.5f;
        for (size_t i = 0; i < shown; ++i)
            if (RewardShowSlot* slot = Slots[i].Get())
                if (auto* rt = slot->gameObject()->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPosition(middle + step * (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f));
    } else {
        // A full row goes back to its recorded places, since an earlier, shorter showing may have
        // moved the slots.
        for (size_t i = 0; i < shown && i < _slotPlaces.size(); ++i)
            if (RewardShowSlot* slot = Slots[i].Get())
                if (auto* rt = slot->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(_slotPlaces[i]);
    }
    SoundUtils::RewardShow();
}

void PopupReward::Hide() {
    if (PopupBase) PopupBase->Hide();
}
