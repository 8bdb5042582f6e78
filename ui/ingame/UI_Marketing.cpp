#include "ui/ingame/UI_Marketing.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_Marketing, [](auto& f) {
    f.Field("HideList", &UI_Marketing::HideList);
});

void UI_Marketing::Update() {
    // TODO(impl)
}
