#pragma once
#include "engine/ui/UiEvent.h"

// A multicast notification of the game (death, win, count changes): listeners are called in the
// order added, and a listener may subscribe or unsubscribe others while it runs.
template <typename... Args>
using GameAction = engine::UiEvent<Args...>;
