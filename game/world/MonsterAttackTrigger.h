#pragma once

#include "framework/MonoBase.h"

namespace engine {
class Collider;
}  // namespace engine

// Trigger volume that only tests for the player tag.
class MonsterAttackTrigger : public MonoBase {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
