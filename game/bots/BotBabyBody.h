#pragma once

#include "game/bots/BotCardboardBody.h"

class BotBaby;

// The hiding bot's body with the cardboard disguise.
class BotBabyBody : public BotCardboardBody<BotBaby> {
public:
    bool IsInCloset() const { return _isInCloset; }

protected:
    bool MayChangeBody() const override { return !_isInCloset; }

private:
    bool _isInCloset = false;
};

extern template class BotCardboardBody<BotBaby>;
