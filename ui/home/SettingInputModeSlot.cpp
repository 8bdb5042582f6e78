#include "ui/home/SettingInputModeSlot.h"

#include "engine/core/Application.h"
#include "engine/i18n/Translation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/InputMode.h"
#include "game/player/P_Controller.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(SettingInputModeSlot, [](auto& f) { f.Field("TxtValue", &SettingInputModeSlot::TxtValue); });

namespace {

using Mode = GameEnum::ControllerType;

// The mode the next match is played with: this run's choice, else the stored one, else the
// keyboard (as the character templates have it).
Mode Current() {
    if (P_Controller::ChosenMode) return *P_Controller::ChosenMode;
    if (engine::PlayerPrefs::HasKey(InputMode::PrefKey))
        if (auto stored = InputMode::Parse(engine::PlayerPrefs::GetString(InputMode::PrefKey))) return *stored;
    return Mode::Keyboard;
}

Mode After(Mode mode) {
    switch (mode) {
        case Mode::Keyboard:
            return Mode::Mobile;
        case Mode::Mobile:
            return Mode::BlueStack;
        default:
            return Mode::Keyboard;
    }
}

}  // namespace

void SettingInputModeSlot::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &SettingInputModeSlot::OnClick);
}

void SettingInputModeSlot::Show() {
    engine::Text* text = TxtValue.Get();
    if (!text) return;
    switch (Current()) {
        case Mode::Mobile:
            text->SetText(N_("触屏摇杆"));
            break;
        case Mode::BlueStack:
            text->SetText(N_("BlueStack"));
            break;
        default:
            text->SetText(N_("键盘鼠标"));
            break;
    }
}

void SettingInputModeSlot::OnClick() {
    Mode next = After(Current());
    engine::PlayerPrefs::SetString(InputMode::PrefKey, std::string(GameEnum::ToString(next)));
    // Headless runs keep the templates' (or the autopilot's) input, as at start.
    if (!engine::Application::IsHeadless()) P_Controller::ChosenMode = next;
    Show();
}
