/*
 * Keeps a name label turned with the player's camera, looked up on enabling, and fits its size to
 * the current camera each frame.
 */
#include "ui/hud/UI_Name.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(UI_Name, [](auto& f) {
    f.Field("TxtName", &UI_Name::TxtName);
});

void UI_Name::OnEnable() {
    MonoBase::OnEnable();
    if (P_Controller::HasInstance())
        if (engine::Transform* cam = P_Controller::Instance()->CameraPlayer.Get()) _cam.Reset(cam);
}

void UI_Name::LateUpdate() {
    // Aims along the camera's forward, not at the camera itself, so the label stays parallel to
    // the view.
    if (engine::Transform* cam = _cam.Get()) transform()->LookAt(transform()->Position() + cam->Forward());
    _size.Fit(transform(), engine::Camera::Current());
}

void UI_Name::SetName(const std::string& myName) {
    if (TxtName) TxtName->SetText(myName);
}
