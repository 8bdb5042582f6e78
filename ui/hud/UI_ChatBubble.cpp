/*
 * Shows a line above a character for two seconds and keeps it turned with the camera. OnEnable
 * picks up the player's camera, LateUpdate turns and sizes the bubble, and Show opens the panel
 * with a short growing tween and starts the routine that closes it.
 */
#include "ui/hud/UI_ChatBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/player/P_Controller.h"
#include "ui/hud/UI_Chat.h"

REGISTER_COMPONENT(UI_ChatBubble, [](auto& f) {
    f.Field("Type", &UI_ChatBubble::Type);
    f.Field("Panel", &UI_ChatBubble::Panel);
    f.Field("TxtChat", &UI_ChatBubble::TxtChat);
});

void UI_ChatBubble::OnEnable() {
    MonoBase::OnEnable();
    // With no character or camera yet, `_cam` keeps what it had; while it is empty the bubble is
    // not turned.
    if (P_Controller::HasInstance())
        if (engine::Transform* cam = P_Controller::Instance()->CameraPlayer.Get()) _cam.Reset(cam);
}

void UI_ChatBubble::LateUpdate() {
    // Faces the way the camera looks, so the text reads straight on.
    if (engine::Transform* cam = _cam.Get()) transform()->LookAt(transform()->Position() + cam->Forward());
    _size.Fit(transform(), engine::Camera::Current());
}

void UI_ChatBubble::Show(const std::string& text) {
    if (engine::GameObject* panel = Panel.Get()) {
        panel->SetActive(true);
        engine::Transform* t = panel->transform();
        // A tween left from the previous line would go on scaling the same transform alongside the
        // new one.
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(t, engine::Vector3{1, 1, 1}, 0.3f);
    }
    if (TxtChat) TxtChat->SetText(text);
    // The old timer must go first: a second line said 1.5 s after the first would otherwise vanish
    // after 0.5 s.
    StopCoroutine("ChatHideRoutine");
    StartCoroutine("ChatHideRoutine", ChatHideRoutine());
}

engine::Routine UI_ChatBubble::ChatHideRoutine() {
    co_await engine::WaitForSeconds{2.f};
    if (Panel) Panel->SetActive(false);
}

engine::Routine UI_ChatBubble::RandomChatRoutine() {
    // Kept for bots that chatter on their own; nothing starts it yet.
    co_await engine::WaitForSeconds{engine::Random::Range(2.f, 8.f)};
    if (UI_Chat::HasInstance()) Show(UI_Chat::Instance()->GetRandomChat());
}
