#pragma once

#include "framework/MonoBase.h"
#include "game/GameEnum.h"

// A level door that slides up or simply vanishes when opened. A level holds several; each opens
// through its own wiring (a DoorTrigger in front of it).
class Door : public MonoBase {
public:
    GameEnum::DoorType Type = GameEnum::DoorType::Slide;

    bool IsOpen() const { return _isOpen; }
    void Open();

private:
    bool _isOpen = false;
};
