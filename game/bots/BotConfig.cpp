/*
 * One second after waking, copies a single relocation threshold to the hiding bots on the
 * mission's list, replacing whatever value they hold by then.
 */
#include "game/bots/BotConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotBaby.h"
#include "game/match/Mission.h"

REGISTER_COMPONENT(BotConfig, [](auto& f) {
    f.Field("RatioBotFindPointHide", &BotConfig::RatioBotFindPointHide);
});

void BotConfig::Awake() {
    MonoBase::Awake();
    StartCoroutine("ApplyRoutine", ApplyRoutine());
}

engine::Routine BotConfig::ApplyRoutine() {
    co_await engine::WaitForSeconds{1.f};
    // Only the bots spawned by now; later ones keep their template value.
    if (!Mission::HasInstance()) co_return;
    // Entries can be null, so each is tested first.
    for (auto& bot : Mission::Instance()->GetBotBabyList())
        if (bot) bot->RatioFindPointHide = RatioBotFindPointHide;
}
