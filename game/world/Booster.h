#pragma once

#include "framework/MonoBase.h"

// Marker component on booster pick-ups; no behaviour.
class Booster : public MonoBase {
public:
};
