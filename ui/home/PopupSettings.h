#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "ui/home/SettingBase.h"

// Music and sound switches, the player's name and the program's version.
class PopupSettings : public SingletonGame<PopupSettings> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::InputField> InputName;
    std::vector<engine::Ref<SettingBase>> SettingList;
    engine::Ref<engine::Text> TxtVersion;

    void Awake() override;
    void Show();
    void Hide();
    // Stores the typed name, cleaned; a name that cleans to nothing keeps the saved one.
    void OnClickChangeName();
};
