/*
 * Tracks the items a wanderer carries and empties the list in two ways: delivery on touching the
 * mission target, or release when the owner dies.
 */
#include "game/bots/BotCatch.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "game/bots/BotAI.h"
#include "game/world/ItemBase.h"
#include "game/world/MissionTarget.h"

REGISTER_COMPONENT(BotCatch, [](auto& f) {
    f.Field("PointList", &BotCatch::PointList);
});

void BotCatch::Awake() {
    MonoBase::Awake();
    _botAi.Reset(gameObject()->GetComponent<BotAI>());
    _itemCatchList.clear();
    if (BotAI* owner = _botAi.Get()) {
        engine::Ref<BotCatch> self(this);
        owner->DeathCallback.AddListener([self] {
            // The listener holds a Ref and checks it, as this component may be gone when the owner
            // dies.
            if (BotCatch* me = self.Get()) me->Release();
        });
    }
}

void BotCatch::Release() {
    for (size_t i = 0; i < _itemCatchList.size(); ++i) {
        --_index;
        CatchCallback.Invoke(GameEnum::CatchType::Release);
    }
    // Cleared after the loop, so listeners still see IsHasCatch as true during each release.
    _itemCatchList.clear();
}

void BotCatch::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::TargetMission)) return;
    if (!IsHasCatch()) return;
    // Looping over a copy keeps the loop valid if PutItem leads to a change in the list.
    auto items = _itemCatchList;
    for (auto& item : items)
        if (item) MissionTarget::Instance()->PutItem(item.Get());
    if (BotAI* owner = _botAi.Get()) owner->GotoTable(false);
    _index = 0;
    _itemCatchList.clear();
    CatchCallback.Invoke(GameEnum::CatchType::Clear);
}
