#pragma once

#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// Trigger volume that protects the disguised player from seekers while it stands inside.
class SafeZone : public MonoBase {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
