/*
 * ActiveSpeed shows the UI and the effect and leaves the speed change itself to P_Controller. From
 * then on Update keeps the effect on the player.
 */
#include "game/player/P_Speed.h"

#include "game/player/P_Controller.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Speed, [](auto& f) {
    f.Field("SpeedUi", &P_Speed::SpeedUi);
    f.Field("SpeedEffect", &P_Speed::SpeedEffect);
});

void P_Speed::ActiveSpeed() {
    _isSpeed = true;
    if (engine::GameObject* ui = SpeedUi.Get()) ui->SetActive(true);
    if (engine::Transform* effect = SpeedEffect.Get()) effect->gameObject()->SetActive(true);
    if (P_Controller* player = P_Controller::Instance()) player->BoosterSpeed();
}

void P_Speed::Update() {
    if (!_isSpeed) return;
    engine::Transform* effect = SpeedEffect.Get();
    P_Controller* player = P_Controller::Instance();
    // The position comes from the controller, so the effect follows the player wherever this
    // component's own object is.
    if (effect && player) effect->SetPosition(player->transform()->Position());
}
