/*
 * On enabling, either switches its object off because the hint with this Id was already seen, or
 * starts a timed wait that records it as seen.
 */
#include "ui/ingame/UI_HandTutorial.h"

#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(UI_HandTutorial, [](auto& f) {
    f.Field("Id", &UI_HandTutorial::Id);
    f.Field("Time", &UI_HandTutorial::Time);
});

void UI_HandTutorial::OnEnable() {
    MonoBase::OnEnable();
    if (VexSave::IsHandTutorial(Id)) {
        gameObject()->SetActive(false);
        return;
    }
    // Disabling the object stops this wait, so the next enabling begins the full Time again.
    StartCoroutine("HideRoutine", HideRoutine());
}

engine::Routine UI_HandTutorial::HideRoutine() {
    co_await engine::WaitForSeconds{Time};
    // Only a hint that stayed up its whole time counts as seen.
    VexSave::SetHandTutorial(Id);
    gameObject()->SetActive(false);
}
