/*
 * Steps through the language choices on a click and names the stored one on the row.
 */
#include "ui/home/SettingLanguageSlot.h"

#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/GameLanguage.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(SettingLanguageSlot, [](auto& f) { f.Field("TxtValue", &SettingLanguageSlot::TxtValue); });

void SettingLanguageSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SettingLanguageSlot::OnClick);
}

void SettingLanguageSlot::Show() {
    engine::Text* text = TxtValue.Get();
    if (!text) return;
    // Anything other than "zh" or "en" is shown as following the system. That label goes through
    // SetText, while the two language names are set verbatim.
    std::string stored = GameLanguage::Stored();
    // A language is named in itself, whatever the language shown.
    if (stored == "zh")
        text->SetVerbatim("中文");
    else if (stored == "en")
        text->SetVerbatim("English");
    else
        text->SetText(N_("跟随系统"));
}

void SettingLanguageSlot::OnClick() {
    GameLanguage::Choose(GameLanguage::Next(GameLanguage::Stored()));
    Show();
}
