/*
 * Starts the program at play id 0, in the campaign.
 */
#include "game/GameContext.h"

int GameContext::PlayId = 0;
int GameContext::MapChoice = -1;
