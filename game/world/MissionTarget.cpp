/*
 * Counts deliveries, tells listeners about each, and reports success at the level's quota.
 */
#include "game/world/MissionTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/match/Mission.h"
#include "game/world/ItemBase.h"

REGISTER_COMPONENT(MissionTarget, [](auto& f) {
    f.Field("Tutorial", &MissionTarget::Tutorial);
});

void MissionTarget::Start() {
    if (Tutorial) Tutorial->SetActive(true);
}

void MissionTarget::PutItem(ItemBase* /*item*/) {
    ++_indexItem;
    CollectItemCallback.Invoke();
    // Without a Mission the quota is 0, so the first delivery already counts as success.
    int maxItem = Mission::HasInstance() ? Mission::Instance()->GetLevelConfig().MaxItem : 0;
    if (_indexItem >= maxItem) SuccessCallback.Invoke();
}
