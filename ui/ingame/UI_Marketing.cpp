/*
 * Each press of H flips a flag and rescales the listed widgets, which stay active while shrunk.
 */
#include "ui/ingame/UI_Marketing.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_Marketing, [](auto& f) {
    f.Field("HideList", &UI_Marketing::HideList);
});

void UI_Marketing::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::H)) {
        _isHide = !_isHide;
        // Showing writes 1 on all axes, not a remembered scale.
        float scale = _isHide ? HiddenScale : 1.f;
        for (const auto& t : HideList)
            if (engine::Transform* widget = t.Get()) widget->SetLocalScale({scale, scale, scale});
    }
}
