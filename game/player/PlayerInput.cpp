#include "game/player/PlayerInput.h"
