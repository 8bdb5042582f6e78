#pragma once

#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// Trigger volume that only tests for the player tag.
class CyanAttackTrigger : public MonoBase {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
