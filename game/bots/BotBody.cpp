/*
 * Adapts the shared cardboard body to the wanderer by refusing the disguise while an item is
 * carried, and provides the template's single instantiation for BotAI.
 */
#include "game/bots/BotBody.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotCardboardBody.inl"
#include "game/bots/BotCatch.h"

template class BotCardboardBody<BotAI>;

REGISTER_COMPONENT(BotBody, [](auto& f) {
    f.Field("CardBoard", &BotBody::CardBoard);
    f.Field("CardBoardInBody", &BotBody::CardBoardInBody);
    f.Field("HideBodyList", &BotBody::HideBodyList);
    f.Field("EffectCardboardList", &BotBody::EffectCardboardList);
});

void BotBody::Awake() {
    BotCardboardBody<BotAI>::Awake();
    _botCatch.Reset(gameObject()->GetComponent<BotCatch>());
}

bool BotBody::MayChangeBody() const {
    BotCatch* botCatch = _botCatch.Get();
    // A bot without a BotCatch carries nothing, so it may change.
    return !(botCatch && botCatch->IsHasCatch());
}
