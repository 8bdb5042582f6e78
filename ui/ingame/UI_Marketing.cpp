#include "ui/ingame/UI_Marketing.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/home/PopupPause.h"
#include "ui/home/UI_ButtonPause.h"

REGISTER_COMPONENT(UI_Marketing, [](auto& f) {
    f.Field("HideList", &UI_Marketing::HideList);
});

void UI_Marketing::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::H)) {
        _isHide = !_isHide;
        float scale = _isHide ? HiddenScale : 1.f;
        for (const auto& t : HideList)
            if (engine::Transform* widget = t.Get()) widget->SetLocalScale({scale, scale, scale});
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        // Only a pause popup of this scene (a key press must not create an empty one), and only
        // where the pause button itself is offered: in a running match, not over the home screen.
        if (PopupPause::HasInstance() && engine::FindObjectOfType<UI_ButtonPause>()) PopupPause::Instance()->Show();
    }
}
