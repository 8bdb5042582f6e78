/*
 * Flips the sound effects through SoundManager on a click and shows their state as one of two
 * sprites.
 */
#include "ui/home/SettingSoundSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundManager.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(SettingSoundSlot, [](auto& f) {
    f.Field("Icon", &SettingSoundSlot::Icon)
        .Field("SpriteOn", &SettingSoundSlot::SpriteOn)
        .Field("SpriteOff", &SettingSoundSlot::SpriteOff);
});

void SettingSoundSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SettingSoundSlot::OnClick);
}

void SettingSoundSlot::Show() {
    if (Icon) Icon->SetSprite(SoundManager::IsSoundOn() ? SpriteOn : SpriteOff);
}

void SettingSoundSlot::OnClick() {
    if (SoundManager::IsSoundOn())
        SoundManager::SoundOff();
    else
        SoundManager::SoundOn();
    // Reads the state back from SoundManager, so the icon follows what it reports after the flip.
    Show();
}
