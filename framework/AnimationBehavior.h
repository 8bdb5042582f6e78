#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class Animator;
}

// Sets an animator parameter when one of the animator's states is entered or left. It sits next to
// the Animator (on the same object or a child of it) and names the state it belongs to.
class AnimationBehavior : public MonoBase {
public:
    enum class ParameterType : int32_t { Int = 0,
                                         Float = 1,
                                         Bool = 2,
                                         Trigger = 3 };
    enum class SetType : int32_t { OnEnter = 0,
                                   OnExit = 1,
                                   Both = 2 };

    std::string stateName;  // the state this behaviour is attached to
    int layer = -1;         // that state on this layer only; -1 for any layer
    ParameterType parameterType = ParameterType::Int;
    std::string parameterName;
    int intValue = 0;
    float floatValue = 0.f;
    bool boolValue = false;
    bool resetTrigger = false;  // reset the trigger instead of setting it
    SetType setType = SetType::OnEnter;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The animator entered (true) or left (false) `state` on `stateLayer`.
    void OnStateChanged(engine::Animator& animator, int stateLayer, const std::string& state, bool entered);

private:
    void Attach();
    void Detach();
    void Apply(engine::Animator& animator) const;

    engine::Ref<engine::Animator> _animator;
    int _listenerId = 0;
};
