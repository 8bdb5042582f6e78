#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/core/Component.h"

namespace engine {

// Named states per layer plus float, int, bool and trigger parameters. Nothing is blended or
// drawn here: the renderer poses figures from the current state names, their times and the floats.
//
// - Play(state) switches at once; asking for the state already playing leaves it running unless a
//   normalized time is given.
// - SetTrigger(name) on a trigger parameter or on a state name. On the next animator update every
//   layer holding a state of that name restarts it, then all triggers clear.
// - Names that are neither declared parameters nor states (or a parameter used as the wrong type)
//   are ignored with one warning per object name and parameter.
// - Animators advance in the Update phase, after the components' Update, on scaled time unless
//   UnscaledTime is set.
class Animator final : public Component {
public:
    std::vector<AnimatorLayer> Layers;
    std::vector<AnimatorParameter> Parameters;
    float Speed = 1;
    bool UnscaledTime = false;

    // (layer, state name, true when entered / false when left)
    using StateListener = std::function<void(int, const std::string&, bool)>;

    // Building an animator from code; each keeps the running values.
    Animator& AddState(const std::string& name, int layer = 0, float length = 1, bool loop = true);
    Animator& AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);

    // layer -1: the first layer that has the state. normalizedTime < 0 keeps a state that is
    // already playing where it is; otherwise (re)starts it at that point.
    void Play(const std::string& state, int layer = 0, float normalizedTime = -1);
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    float StateTime(int layer = 0) const;    // seconds since the state was entered
    float StateLength(int layer = 0) const;  // seconds
    bool StateLoops(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;  // state time / length, past 1 once it has played through
    int LayerCount() const;
    bool HasState(const std::string& state, int layer = -1) const;
    bool HasParameter(const std::string& name) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves toward value like a critically damped spring reaching it in about dampTime seconds.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;

    // Called when a state is entered or left (also for restarts); returns an id for removal.
    int AddStateListener(StateListener listener);
    void RemoveStateListener(int id);

    // One animator update: state times advance by deltaTime × Speed, then pending triggers play.
    // The animation system calls it every frame; tests may call it directly.
    void Tick(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void Describe(DescribeList& out) const override;

private:
    struct LayerRuntime {
        int State = -1;
        float Time = 0;
        bool Announce = false;  // default state entered silently; listeners hear of it on the first update
    };
    struct ParamRuntime {
        std::string Name;
        AnimatorParameterType Type = AnimatorParameterType::Float;
        float Float = 0;
        int Int = 0;
        bool Bool = false;
        float Velocity = 0;
    };
    struct Listener {
        int Id;
        StateListener Fn;
    };

    void EnsureBuilt() const;
    void BuildLayer(size_t layer) const;
    ParamRuntime* FindParam(const std::string& name, AnimatorParameterType type, bool warn) const;
    int FindState(int layer, const std::string& name) const;
    bool ValidLayer(int layer) const;
    void Enter(int layer, int state, float normalizedTime);
    void Notify(int layer, const std::string& state, bool entered);
    void Warn(const std::string& what, const std::string& name) const;

    mutable bool _built = false;
    mutable std::vector<LayerRuntime> _layers;
    mutable std::vector<ParamRuntime> _params;
    std::vector<std::string> _stateTriggers;
    std::vector<Listener> _listeners;
    int _nextListenerId = 1;
};

}  // namespace engine
