#pragma once

#include "engine/core/Ref.h"
#include "game/bots/BotCardboardBody.h"

class BotAI;
class BotCatch;

// The wanderer's body; now and then a walking cardboard box.
class BotBody : public BotCardboardBody<BotAI> {
public:
    void Awake() override;

protected:
    bool MayChangeBody() const override;  // not while carrying an item

private:
    engine::Ref<BotCatch> _botCatch;
};

extern template class BotCardboardBody<BotAI>;
