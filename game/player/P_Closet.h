#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

class Closet;

// The player's closet actions: hide, leave, or (seeking) look inside.
class P_Closet : public MonoBase {
public:
    bool IsAdult = false;  // the player seeks
    int Mask = 0;          // layers searched for the current closet
    float Radius = 2.f;    // closet search radius

    bool IsInCloset() const { return _isInCloset; }
    Closet* CurrentCloset() const { return _closet.Get(); }
    void Update() override;
    void OnInHideCloset();
    void OnOutCloset();
    void TargetClosetOut();

private:
    engine::Routine OutClosetRoutine();

    engine::Ref<Closet> _closet;
    bool _isInCloset = false;
};
