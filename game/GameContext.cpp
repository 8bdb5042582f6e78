#include "game/GameContext.h"

int GameContext::PlayId = 0;
