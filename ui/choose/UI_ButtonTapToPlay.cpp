#include "ui/choose/UI_ButtonTapToPlay.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/LevelModels.h"
#include "ui/choose/PopupChooseYourRole.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonTapToPlay, [](auto& f) {
    f.Field("HideList", &UI_ButtonTapToPlay::HideList);
});

namespace {
constexpr int LastPlayIdWithoutRoles = 3;
}

void UI_ButtonTapToPlay::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonTapToPlay::OnClick);
}

void UI_ButtonTapToPlay::Start() {
    _isStarted = true;
    StartCoroutine("CanPlayRoutine", CanPlayRoutine());
}

// A home popup opened at start-up hides this button and so stops its routine; without this
// the button would never accept a tap.
void UI_ButtonTapToPlay::OnEnable() {
    if (_isStarted && !_isCanPlay && !_isTapped) StartCoroutine("CanPlayRoutine", CanPlayRoutine());
}

void UI_ButtonTapToPlay::OnClick() {
    if (!_isCanPlay) return;
    // One match per scene: a second tap must not spin the wheel again.
    _isCanPlay = false;
    _isTapped = true;
    for (auto& go : HideList)
        if (go) go->SetActive(false);
    if (LevelModels::GetData().PlayId > LastPlayIdWithoutRoles)
        PopupChooseYourRole::Instance()->Show();
    else
        WheelChooseCharacter::Instance()->StartSpin();
}

engine::Routine UI_ButtonTapToPlay::CanPlayRoutine() {
    co_await engine::WaitForSeconds{0.2f};
    _isCanPlay = true;
}
