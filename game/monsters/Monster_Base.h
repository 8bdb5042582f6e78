#pragma once

#include "framework/MonoBase.h"

// Base of the monsters and the seeking adults: the stop flag and the hunt slots.
class Monster_Base : public MonoBase {
public:
    bool IsStop() const { return _isStop; }
    void SetIsStop(bool isStop) { _isStop = isStop; }
    virtual void StartFind();
    virtual void Attack();
    virtual void ClearAttack();

private:
    bool _isStop = false;
};
