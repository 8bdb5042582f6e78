/*
 * Turns the object each frame by speed times DeltaTime: 90 over 0.02 s gives 1.8 degrees.
 */
#include "framework/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Rotator, [](auto& f) { f.Field("speed", &Rotator::speed); });

void Rotator::Update() { transform()->Rotate(engine::Vec::Up, speed * engine::Time::DeltaTime(), true); }
