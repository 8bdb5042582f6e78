#pragma once

#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// Trigger volume that kills the player on contact.
class Trap : public MonoBase {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
