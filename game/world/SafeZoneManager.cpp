/*
 * Activates or deactivates the whole list of zone objects in one pass, skipping references that
 * are empty.
 */
#include "game/world/SafeZoneManager.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SafeZoneManager, [](auto& f) {
    f.Field("SafeZoneList", &SafeZoneManager::SafeZoneList);
});

void SafeZoneManager::Show() {
    for (auto& zone : SafeZoneList)
        if (zone) zone->SetActive(true);
}

void SafeZoneManager::Hide() {
    for (auto& zone : SafeZoneList)
        if (zone) zone->SetActive(false);
}
