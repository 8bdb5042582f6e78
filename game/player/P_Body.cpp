/*
 * Swaps the character between its normal body and the cardboard box by toggling three objects, and
 * sets the matching walking speed on the player controller. _isChangeBody records which form is
 * shown. Both changes also show the effect objects, which a coroutine hides 1.5 s later.
 */
#include "game/player/P_Body.h"

#include "game/player/P_Controller.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Body, [](auto& f) {
    f.Field("Body", &P_Body::Body);
    f.Field("CardBoard", &P_Body::CardBoard);
    f.Field("CardBoardInBody", &P_Body::CardBoardInBody);
    f.Field("EffectCardboardList", &P_Body::EffectCardboardList);
});

namespace {
void SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active) {
    // An unassigned object is skipped, so the remaining parts still switch.
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

P_Controller* Player() {
    return P_Controller::HasInstance() ? P_Controller::Instance() : nullptr;
}
}  // namespace

void P_Body::ChangeBody(GameEnum::BodyType type) {
    switch (type) {
        case GameEnum::BodyType::CardBoard:
            SetObjectActive(Body, false);
            SetObjectActive(CardBoard, true);
            SetObjectActive(CardBoardInBody, false);
            if (P_Controller* player = Player()) player->CardBoardSpeed();
            _isChangeBody = true;
            PlayEffect();
            break;
        case GameEnum::BodyType::Body:
            SetObjectActive(Body, true);
            SetObjectActive(CardBoard, false);
            SetObjectActive(CardBoardInBody, true);
            // This overwrites the walker's speed limit at once, so a caller that wants another
            // speed, as P_Controller::Death does, must set it after ChangeBody.
            if (P_Controller* player = Player()) player->ResetToCurrentSpeed();
            _isChangeBody = false;
            PlayEffect();
            break;
        default:
            break;
    }
}

void P_Body::PlayEffect() {
    // No particle system: an effect plays while its object is active.
    for (auto& effect : EffectCardboardList) SetObjectActive(effect, true);
    // Restarts the countdown: changes at 0 s and 1 s hide the effects at 2.5 s, not at 1.5 s.
    StopCoroutine("HideEffectRoutine");
    StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Routine P_Body::HideEffectRoutine() {
    co_await engine::WaitForSeconds{1.5f};
    for (auto& effect : EffectCardboardList) SetObjectActive(effect, false);
}
