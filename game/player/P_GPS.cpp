#include "game/player/P_GPS.h"

#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/NearbyOutline.h"

REGISTER_COMPONENT(P_GPS, [](auto& f) {
    f.Field("OutLine", &P_GPS::OutLine);
    f.Field("GPSUi", &P_GPS::GPSUi);
    f.Field("Effect", &P_GPS::Effect);
    f.Field("Time", &P_GPS::Time);
});

void P_GPS::ActiveGPS() {
    if (engine::Outline* outline = OutLine.Get()) outline->SetEnabled(true);
    // The level marks the objects to reveal with an outline that starts switched off; the outlines
    // that come and go with the player's distance are not markers.
    for (engine::Outline* marker : engine::FindObjectsOfType<engine::Outline>())
        if (!NearbyOutline::Drives(marker)) marker->SetEnabled(true);
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(true);
    if (engine::GameObject* ui = GPSUi.Get()) ui->SetActive(true);
    StopCoroutine("HideEffectRoutine");
    StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Routine P_GPS::HideEffectRoutine() {
    co_await engine::WaitForSeconds{Time};
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(false);
}
