#pragma once

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

class Door;

// The level's wiring of a door: a trigger volume across its opening that opens the door when the
// player walks into it.
class DoorTrigger : public MonoBase {
public:
    engine::Ref<::Door> Door;

    void OnTriggerEnter(engine::Collider* other) override;
};
