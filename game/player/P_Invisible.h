#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// The invisibility booster: the body turns see-through and seekers ignore the player.
class P_Invisible : public MonoBase {
public:
    engine::Ref<engine::GameObject> Body;
    engine::Ref<engine::GameObject> InvisibleUi;
    engine::Ref<engine::GameObject> Effect;

    bool IsInvisible() const { return _isInvisible; }
    void Start() override;
    void ActiveInvisible();

private:
    engine::Routine HideEffectRoutine();

    bool _isInvisible = false;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshList;  // renderers under Body, collected at start
};
