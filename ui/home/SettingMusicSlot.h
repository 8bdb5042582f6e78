#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "game/GameEnum.h"
#include "ui/home/SettingBase.h"

// The music switch. At home, switching it on starts the home music; in a match the music stays
// silent until the next one is played.
class SettingMusicSlot : public SettingBase {
public:
    GameEnum::SceneType Type = GameEnum::SceneType::Home;
    engine::Ref<engine::Image> Icon;
    engine::SpriteRef SpriteOn;
    engine::SpriteRef SpriteOff;

    void Awake() override;
    void Show() override;
    void OnClick();
};
