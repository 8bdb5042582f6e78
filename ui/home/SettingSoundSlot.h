/*
 * Declares a settings row that flips the sound effects and swaps its icon to match.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "ui/home/SettingBase.h"

// The sound-effects switch.
class SettingSoundSlot : public SettingBase {
public:
    // May be unset: a click still flips the sound.
    engine::Ref<engine::Image> Icon;
    engine::SpriteRef SpriteOn;
    engine::SpriteRef SpriteOff;

    void Awake() override;
    void Show() override;
    void OnClick();
};
