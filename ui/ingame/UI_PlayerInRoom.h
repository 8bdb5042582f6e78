#pragma once

#include "framework/SingletonGame.h"

// Scene singleton without fields or behaviour.
class UI_PlayerInRoom : public SingletonGame<UI_PlayerInRoom> {
public:
};
