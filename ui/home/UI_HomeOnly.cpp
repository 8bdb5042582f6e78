#include "ui/home/UI_HomeOnly.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/choose/UI_ButtonTapToPlay.h"

REGISTER_COMPONENT(UI_HomeOnly, [](auto& f) { f.Field("Content", &UI_HomeOnly::Content); });

void UI_HomeOnly::Start() {
    if (UI_ButtonTapToPlay* play = engine::FindObjectOfType<UI_ButtonTapToPlay>()) _playButton = play->gameObject();
    _wasShown = _playButton && _playButton->ActiveInHierarchy();
}

void UI_HomeOnly::LateUpdate() {
    bool shown = _playButton && _playButton->ActiveInHierarchy();
    // Only the moment play is tapped: popups may switch the content themselves in between.
    if (_wasShown && !shown && Content) Content->SetActive(false);
    _wasShown = shown;
}
