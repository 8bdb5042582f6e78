#include "ui/ingame/UI_ButtonCardBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/LevelModels.h"
#include "game/player/P_Body.h"
#include "game/player/P_Controller.h"
#include "game/player/PlayerInput.h"
#include "game/world/SafeZoneManager.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonCardBoard, [](auto& f) {
    f.Field("TimeCycle", &UI_ButtonCardBoard::TimeCycle);
    f.Field("CycleImage", &UI_ButtonCardBoard::CycleImage);
    f.Field("Tutorial", &UI_ButtonCardBoard::Tutorial);
});

namespace {

constexpr int TutorialPlayId = 1;
constexpr float DisguiseEndFill = 0.65f;  // the disguise lasts the first 35 % of the cycle

bool IsTutorialLevel() { return LevelModels::GetData().PlayId == TutorialPlayId; }

}  // namespace

void UI_ButtonCardBoard::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonCardBoard::OnClickChangeBody);
}

void UI_ButtonCardBoard::OnEnable() {
    MonoBase::OnEnable();
    if (IsTutorialLevel() && Tutorial) Tutorial->SetActive(true);
}

void UI_ButtonCardBoard::Update() {
    // Key F, or the player's own input source (which maps F, and lets the autopilot press it).
    bool pressed = false;
    if (P_Controller::HasInstance())
        if (PlayerInput* input = P_Controller::Instance()->GetInput())
            pressed = input->GetButtonDown(PlayerInput::ButtonCardBoard);
    if (!pressed) pressed = engine::Input::GetKeyDown(engine::KeyCode::F);
    if (pressed) OnClickChangeBody();
}

void UI_ButtonCardBoard::OnClickChangeBody() {
    if (_isChangeBody) return;
    _isChangeBody = true;
    if (CycleImage) CycleImage->SetFillAmount(1.f);
    StartCoroutine("CycleRoutine", CycleRoutine());
    ChangeCardBoard();
    if (IsTutorialLevel() && Tutorial) Tutorial->SetActive(false);
}

void UI_ButtonCardBoard::ChangeCardBoard() {
    if (P_Controller::HasInstance())
        if (P_Body* body = P_Controller::Instance()->CharacterBody.Get())
            body->ChangeBody(IsCardBoard ? GameEnum::BodyType::Body : GameEnum::BodyType::CardBoard);
    IsCardBoard = !IsCardBoard;
    if (SafeZoneManager::HasInstance()) {
        if (IsCardBoard)
            SafeZoneManager::Instance()->Show();
        else
            SafeZoneManager::Instance()->Hide();
    }
}

void UI_ButtonCardBoard::Hide() { gameObject()->SetActive(false); }

void UI_ButtonCardBoard::ResetCardBoard() {
    StopCoroutine("CycleRoutine");
    _isChangeBody = false;
    if (CycleImage) CycleImage->SetFillAmount(0.f);
    IsCardBoard = false;
}

engine::Routine UI_ButtonCardBoard::CycleRoutine() {
    const float cycle = static_cast<float>(TimeCycle);
    float remaining = cycle;
    while (remaining > 0.f) {
        co_await engine::NextFrame{};
        remaining -= engine::Time::DeltaTime();
        float fill = cycle > 0.f ? remaining / cycle : 0.f;
        if (CycleImage) CycleImage->SetFillAmount(fill);
        if (fill <= DisguiseEndFill && IsCardBoard) {
            if (P_Controller::HasInstance()) P_Controller::Instance()->InSafeZone(false);
            ChangeCardBoard();
        }
        if (fill <= 0.f) _isChangeBody = false;
    }
}
