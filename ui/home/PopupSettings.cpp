/*
 * Shows the settings popup over the menu and lets the player change the saved name. Show redraws
 * the listed switches and fills in the name and version, then has MenuScene put its own interface
 * aside; Hide reverses that, so the two need to be called in pairs. A new name is stored only by
 * the change button, not by closing the popup.
 */
#include "ui/home/PopupSettings.h"

#include "data/GameModels.h"
#include "engine/core/Application.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/PlayerNameFilter.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(PopupSettings, [](auto& f) {
    f.Field("PopupBase", &PopupSettings::PopupBase)
        .Field("InputName", &PopupSettings::InputName)
        .Field("SettingList", &PopupSettings::SettingList)
        .Field("TxtVersion", &PopupSettings::TxtVersion);
});

void PopupSettings::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonClose", this, &PopupSettings::Hide);
    HookChildClick(gameObject(), "ButtonChangeName", this, &PopupSettings::OnClickChangeName);
}

void PopupSettings::Show() {
    if (PopupBase) PopupBase->Show();
    for (const auto& setting : SettingList)
        if (SettingBase* s = setting.Get()) s->Show();
    // PlayerName is optional; a player without one gets an empty field.
    if (InputName) InputName->SetTextWithoutNotify(GameModels::GetData().PlayerName.value_or(""));
    if (TxtVersion) TxtVersion->SetFormat(N_("版本 {}"), {engine::Application::VersionLine()});
    MenuScene::Instance()->VisibleUiWhenPopupShow(false);
}

void PopupSettings::Hide() {
    MenuScene::Instance()->VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}

void PopupSettings::OnClickChangeName() {
    if (!InputName) return;
    std::string name = PlayerNameFilter::Clean(InputName->GetText());
    if (name.empty()) {
        // Nothing usable was typed: the player keeps the name they had.
        InputName->SetTextWithoutNotify(GameModels::GetData().PlayerName.value_or(""));
        return;
    }
    GameModels::SetName(name);
    // Shows the name as it was stored: "  Ann  " typed with blanks around it comes back as "Ann".
    InputName->SetTextWithoutNotify(name);
}
