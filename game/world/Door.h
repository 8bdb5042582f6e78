#pragma once

#include "framework/SingletonGame.h"
#include "game/GameEnum.h"

// A level door that slides up or simply vanishes when opened.
class Door : public SingletonGame<Door> {
public:
    GameEnum::DoorType Type = GameEnum::DoorType::Slide;

    void Open();
};
