/*
 * Shifts the object each frame by velocity times elapsed time: 2 units per second over 0.5 seconds
 * moves it 1 unit.
 */
#include "framework/Movement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Movement, [](auto& f) { f.Field("movementVector", &Movement::movementVector); });

void Movement::Update() {
    engine::Transform* t = transform();
    t->SetPosition(t->Position() + movementVector * engine::Time::DeltaTime());
}
