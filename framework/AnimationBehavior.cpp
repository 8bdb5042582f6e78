/*
 * Hooks a component to an engine Animator and writes one animator parameter when a chosen state is
 * entered or left. OnEnable and Start both attach, OnDisable detaches; in between, the animator's
 * state events reach OnStateChanged, which filters them and hands matches to Apply. The animator
 * reference and listener id are set and cleared together.
 */
#include "framework/AnimationBehavior.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(AnimationBehavior, [](auto& f) {
    f.Field("stateName", &AnimationBehavior::stateName);
    f.Field("layer", &AnimationBehavior::layer);
    f.Field("parameterType", &AnimationBehavior::parameterType);
    f.Field("parameterName", &AnimationBehavior::parameterName);
    f.Field("intValue", &AnimationBehavior::intValue);
    f.Field("floatValue", &AnimationBehavior::floatValue);
    f.Field("boolValue", &AnimationBehavior::boolValue);
    f.Field("resetTrigger", &AnimationBehavior::resetTrigger);
    f.Field("setType", &AnimationBehavior::setType);
});

void AnimationBehavior::OnEnable() { Attach(); }

// The animator may join the object after this component was enabled (scene loading order).
void AnimationBehavior::Start() { Attach(); }

void AnimationBehavior::OnDisable() { Detach(); }

void AnimationBehavior::Attach() {
    // Makes Attach repeatable: when OnEnable already found the animator, the call from Start must
    // not add a second listener, whose id would overwrite the first.
    if (_animator) return;
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) animator = GetComponentInParent<engine::Animator>();
    if (!animator) return;
    _animator.Reset(animator);
    // Held weakly: the animator may outlive this behaviour.
    engine::Ref<AnimationBehavior> self(this);
    engine::Ref<engine::Animator> source(animator);
    _listenerId = animator->AddStateListener([self, source](int stateLayer, const std::string& state, bool entered) {
        AnimationBehavior* behaviour = self.Get();
        engine::Animator* from = source.Get();
        if (behaviour && from) behaviour->OnStateChanged(*from, stateLayer, state, entered);
    });
}

void AnimationBehavior::Detach() {
    // The reference may be empty here, either because no animator was found or because it has been
    // destroyed; then there is no listener to remove.
    if (engine::Animator* animator = _animator.Get()) animator->RemoveStateListener(_listenerId);
    _animator.Reset();
    _listenerId = 0;
}

void AnimationBehavior::OnStateChanged(engine::Animator& animator, int stateLayer, const std::string& state,
                                       bool entered) {
    // With layer 1, an event from layer 0 stops here; with -1 the layer test is skipped and the
    // name alone decides.
    if (state != stateName || (layer >= 0 && stateLayer != layer)) return;
    // Entering matches OnEnter, leaving matches OnExit: setType OnExit with entered false gives
    // true, with entered true gives false.
    bool wanted = setType == SetType::Both || (entered ? setType == SetType::OnEnter : setType == SetType::OnExit);
    if (wanted && !parameterName.empty()) Apply(animator);
}

void AnimationBehavior::Apply(engine::Animator& animator) const {
    switch (parameterType) {
        case ParameterType::Int:
            animator.SetInteger(parameterName, intValue);
            break;
        case ParameterType::Float:
            animator.SetFloat(parameterName, floatValue);
            break;
        case ParameterType::Bool:
            animator.SetBool(parameterName, boolValue);
            break;
        case ParameterType::Trigger:
            if (resetTrigger)
                animator.ResetTrigger(parameterName);
            else
                animator.SetTrigger(parameterName);
            break;
    }
}
