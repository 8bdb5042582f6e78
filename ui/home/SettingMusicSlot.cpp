/*
 * Switches the music on or off and shows the state as one of two sprites. The click handler sets
 * the sprite itself, and Show reads the state from SoundManager when a popup opens.
 */
#include "ui/home/SettingMusicSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/SoundManager.h"
#include "framework/SoundUtils.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(SettingMusicSlot, [](auto& f) {
    f.Field("Type", &SettingMusicSlot::Type)
        .Field("Icon", &SettingMusicSlot::Icon)
        .Field("SpriteOn", &SettingMusicSlot::SpriteOn)
        .Field("SpriteOff", &SettingMusicSlot::SpriteOff);
});

void SettingMusicSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SettingMusicSlot::OnClick);
}

void SettingMusicSlot::Show() {
    if (Icon) Icon->SetSprite(SoundManager::IsMusicOn() ? SpriteOn : SpriteOff);
}

void SettingMusicSlot::OnClick() {
    if (SoundManager::IsMusicOn()) {
        if (Icon) Icon->SetSprite(SpriteOff);
        SoundManager::MusicOff();
        return;
    }
    if (Icon) Icon->SetSprite(SpriteOn);
    SoundManager::MusicOn();
    // Only a row whose Type is Home starts a track; with another type the click just turns music
    // back on.
    if (Type == GameEnum::SceneType::Home) SoundUtils::MusicMenu();
}
