/*
 * Provides the one instantiation of the cardboard body for BotBaby and registers the fields
 * inherited from it.
 */
#include "game/bots/BotBabyBody.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotBaby.h"
#include "game/bots/BotCardboardBody.inl"

// The header's extern declaration relies on this line; without it the template's members would be
// missing at link time.
template class BotCardboardBody<BotBaby>;

REGISTER_COMPONENT(BotBabyBody, [](auto& f) {
    f.Field("CardBoard", &BotBabyBody::CardBoard);
    f.Field("CardBoardInBody", &BotBabyBody::CardBoardInBody);
    f.Field("HideBodyList", &BotBabyBody::HideBodyList);
    f.Field("EffectCardboardList", &BotBabyBody::EffectCardboardList);
});
