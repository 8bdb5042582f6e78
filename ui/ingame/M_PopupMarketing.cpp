#include "ui/ingame/M_PopupMarketing.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(M_PopupMarketing);

void M_PopupMarketing::Update() {
    // TODO(impl)
}

void M_PopupMarketing::Show() {
    // TODO(impl)
}

void M_PopupMarketing::Hide() {
    // TODO(impl)
}

void M_PopupMarketing::OnClickMap1() {
    // TODO(impl)
}

void M_PopupMarketing::OnClickMap2() {
    // TODO(impl)
}

void M_PopupMarketing::OnClickMap3() {
    // TODO(impl)
}

void M_PopupMarketing::OnClickMap4() {
    // TODO(impl)
}

void M_PopupMarketing::PlayRandomLevelOfMap(int /*mapId*/) {
    // TODO(impl)
}
