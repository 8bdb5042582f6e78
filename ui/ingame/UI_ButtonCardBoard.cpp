#include "ui/ingame/UI_ButtonCardBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/LevelModels.h"
#include "game/match/MatchScreens.h"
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
    // A death ends the disguise and the cycle at once.
    MatchScreens::ResetDisguise = [] {
        if (UI_ButtonCardBoard::HasInstance()) UI_ButtonCardBoard::Instance()->ResetCardBoard();
    };
}

void UI_ButtonCardBoard::OnEnable() {
    MonoBase::OnEnable();
    if (IsTutorialLevel() && Tutorial) Tutorial->SetActive(true);
    // Hiding the controls (a popup, the pause) stopped the routine; the cycle goes on where it was.
    if (_isChangeBody) StartCoroutine("CycleRoutine", CycleRoutine());
}

void UI_ButtonCardBoard::OnDisable() {
    // A cycle running behind a popup (the time-up offer) still ends its disguise on time.
    if (_isChangeBody && P_Controller::HasInstance()) {
        P_Controller::Instance()->StartCoroutine("HiddenCycleRoutine", HiddenCycleRoutine(engine::Ref<UI_ButtonCardBoard>(this)));
    }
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
    _cycleElapsed = 0.f;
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
    _cycleElapsed = 0.f;
    if (CycleImage) CycleImage->SetFillAmount(0.f);
    IsCardBoard = false;
}

engine::Routine UI_ButtonCardBoard::CycleRoutine() {
    // Game time: a frozen match holds the cycle where it is.
    while (_isChangeBody) {
        co_await engine::NextFrame{};
        _cycleElapsed += engine::Time::DeltaTime();
        if (ShowCycle()) co_return;
    }
}

engine::Routine UI_ButtonCardBoard::HiddenCycleRoutine(engine::Ref<UI_ButtonCardBoard> button) {
    // Until the button shows again (its own routine takes over) or the cycle is over.
    while (UI_ButtonCardBoard* b = button.Get()) {
        if (b->gameObject()->ActiveInHierarchy() || !b->_isChangeBody) co_return;
        co_await engine::NextFrame{};
        if (!(b = button.Get())) co_return;
        b->_cycleElapsed += engine::Time::DeltaTime();
        b->ShowCycle();
    }
}

bool UI_ButtonCardBoard::ShowCycle() {
    const float cycle = static_cast<float>(TimeCycle);
    const float remaining = cycle - _cycleElapsed;
    const float fill = cycle > 0.f && remaining > 0.f ? remaining / cycle : 0.f;
    if (CycleImage) CycleImage->SetFillAmount(fill);
    if (fill <= DisguiseEndFill && IsCardBoard) {
        if (P_Controller::HasInstance()) P_Controller::Instance()->InSafeZone(false);
        ChangeCardBoard();
    }
    if (fill > 0.f) return false;
    _isChangeBody = false;
    return true;
}
