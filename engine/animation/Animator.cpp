/*
 * Runs named states on layers together with typed parameters. The public Layers and Parameters
 * hold the declarations; _layers and _params hold the running values, built from them on first use
 * by EnsureBuilt. OnEnable puts an animator on a shared list, and TickAll walks that list to call
 * Tick. Play switches state at once, while SetTrigger only records a name for the next Tick to use
 * up; both end in Enter, which updates the layer and then tells the listeners. An index into
 * _layers means the same layer in Layers, so code that grows one must grow the other.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Only the declared data is listed here. Current states, times and parameter values are not, and
// EnsureBuilt derives their starting values from these fields.
REGISTER_COMPONENT(Animator, [](auto& f) {
    f.Field("Layers", &Animator::Layers)
        .Field("Parameters", &Animator::Parameters)
        .Field("Speed", &Animator::Speed)
        .Field("UnscaledTime", &Animator::UnscaledTime);
});

namespace {

// Gives functions that return a string by reference something that outlives the call when there is
// no name to return.
const std::string noName;

// Animators that are (or were lately) active; stale entries are dropped after each pass.
std::vector<Ref<Animator>>& Running() {
    static std::vector<Ref<Animator>> list;
    return list;
}

void TickAll() {
    float scaled = Time::DeltaTime();
    float unscaled = Time::UnscaledDeltaTime();
    auto& list = Running();
    // By index: a state listener may enable another animator.
    for (size_t i = 0; i < list.size(); ++i) {
        // The raw pointer is copied out of the list, so it stays usable if Track grows the list
        // during Tick.
        Animator* a = list[i].Get();
        if (a && a->IsActiveAndEnabled()) a->Tick(a->UnscaledTime ? unscaled : scaled);
    }
    // Dropping entries waits until the loop is done, as erasing earlier would shift the indices. A
    // disabled animator that is enabled again comes back through OnEnable.
    std::erase_if(list, [](const Ref<Animator>& r) { return !r || !r->IsActiveAndEnabled(); });
}

// The static initialiser registers TickAll once, when the first animator is enabled. The search
// before adding matters because an animator listed twice would advance twice per frame.
void Track(Animator* animator) {
    static const int system [[maybe_unused]] = PlayerLoop::AddSystem(LoopPhase::Update, TickAll);
    auto& list = Running();
    if (std::find(list.begin(), list.end(), animator) == list.end()) list.emplace_back(animator);
}

// The usual critically damped approach (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side. Going from 0 to 10, an
    // output of 10.3 becomes 10, and the velocity is cleared so that the next step does not carry
    // on beyond it.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0.f;
    }
    return output;
}

}  // namespace

// Building here is only an early start: methods that need the running values call EnsureBuilt
// themselves, so an animator can be used before Awake.
void Animator::Awake() { EnsureBuilt(); }
void Animator::OnEnable() { Track(this); }

void Animator::Warn(const std::string& what, const std::string& name) const {
    // Once per object name, so a hundred copies of one template say it once.
    static std::unordered_set<std::string> said;
    const std::string& owner = gameObject() ? gameObject()->Name() : noName;
    // The set is shared by all animators and is not emptied here, so a message stays silenced for
    // the rest of the run. The line breaks keep the three parts of the key apart.
    if (!said.insert(owner + '\n' + what + '\n' + name).second) return;
    Log::Warning("Animator on \"", owner, "\": no ", what, " \"", name, "\"; ignored");
}

// Const so that getters can trigger the build, which is why the members it fills are mutable. It
// runs once: a later direct edit of Parameters does not reach _params, whereas AddParameter
// updates both.
void Animator::EnsureBuilt() const {
    if (_built) return;
    _built = true;
    _params.clear();
    for (const AnimatorParameter& p : Parameters) {
        auto type = AnimatorParameter::ParseType(p.Type);
        if (!type) {
            // The extra quotes fit into those Warn adds, giving for example: no parameter type
            // "Flot" for "Speed"; ignored.
            Warn("parameter type", p.Type + "\" for \"" + p.Name);
            continue;
        }
        // The first declaration of a name wins. Names in _params are therefore unique, which
        // FindParam counts on.
        if (std::any_of(_params.begin(), _params.end(), [&](const ParamRuntime& r) { return r.Name == p.Name; })) {
            Warn("second declaration of parameter", p.Name);
            continue;
        }
        ParamRuntime r;
        r.Name = p.Name;
        r.Type = *type;
        // All three forms are filled from the one default, and the type decides which is used
        // later. A default of 2.6 gives Float 2.6, Int 3 and Bool true; a trigger starts unset
        // whatever its default.
        r.Float = p.Default;
        r.Int = static_cast<int>(std::lround(p.Default));
        r.Bool = p.Default != 0.f && *type != AnimatorParameterType::Trigger;
        _params.push_back(std::move(r));
    }
    _layers.assign(Layers.size(), LayerRuntime{});
    for (size_t i = 0; i < Layers.size(); ++i) BuildLayer(i);
}

// Puts the layer at time 0 in its default state, or in its first state if the default is unnamed
// or unknown. Nobody is notified yet: Announce leaves that to the next Tick. An empty layer keeps
// State at -1.
void Animator::BuildLayer(size_t layer) const {
    const AnimatorLayer& def = Layers[layer];
    LayerRuntime& run = _layers[layer];
    run = LayerRuntime{};
    if (def.States.empty()) return;
    run.State = 0;
    if (!def.DefaultState.empty()) {
        int found = FindState(static_cast<int>(layer), def.DefaultState);
        if (found >= 0)
            run.State = found;
        else
            Warn("default state", def.DefaultState);
    }
    run.Announce = true;
}

Animator& Animator::AddState(const std::string& name, int layer, float length, bool loop) {
    // Must come before _layers is resized, since a first build afterwards would assign _layers
    // afresh.
    EnsureBuilt();
    if (layer < 0 || name.empty()) {
        Log::Error("Animator::AddState: needs a name and a layer of 0 or more (got \"", name, "\", ", layer, ")");
        return *this;
    }
    // Layers in between are created empty: adding to layer 2 of an empty animator also makes
    // layers 0 and 1, with no state playing.
    if (static_cast<size_t>(layer) >= Layers.size()) {
        Layers.resize(layer + 1);
        _layers.resize(layer + 1);
    }
    AnimatorLayer& def = Layers[layer];
    int existing = FindState(layer, name);
    // Redefining a state changes it in place, so its index stays valid and, if it is playing, its
    // time runs on.
    if (existing >= 0) {
        def.States[existing].Length = length;
        def.States[existing].Loop = loop;
        return *this;
    }
    def.States.push_back({name, length, loop});
    // Only a layer with nothing playing is started; one already in a state keeps that state and
    // its time.
    if (_layers[layer].State < 0) BuildLayer(layer);
    return *this;
}

// Writes both the declaration and its running copy, replacing them if the name exists. A
// redeclared parameter thus takes the new type and starts from the new default.
Animator& Animator::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    EnsureBuilt();
    if (name.empty()) {
        Log::Error("Animator::AddParameter: a parameter needs a name");
        return *this;
    }
    auto decl =
        std::find_if(Parameters.begin(), Parameters.end(), [&](const AnimatorParameter& p) { return p.Name == name; });
    AnimatorParameter p{name, AnimatorParameter::TypeName(type), defaultValue};
    if (decl != Parameters.end())
        *decl = p;
    else
        Parameters.push_back(p);
    ParamRuntime r;
    r.Name = name;
    r.Type = type;
    r.Float = defaultValue;
    r.Int = static_cast<int>(std::lround(defaultValue));
    r.Bool = defaultValue != 0.f && type != AnimatorParameterType::Trigger;
    auto run = std::find_if(_params.begin(), _params.end(), [&](const ParamRuntime& x) { return x.Name == name; });
    if (run != _params.end())
        *run = std::move(r);
    else
        _params.push_back(std::move(r));
    return *this;
}

// Returns the first match, or -1. The layer is not checked here, so callers must pass an index
// that exists in Layers.
int Animator::FindState(int layer, const std::string& name) const {
    const auto& states = Layers[layer].States;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::ValidLayer(int layer) const {
    EnsureBuilt();
    // Both sizes are checked because Layers is public and can be resized without _layers
    // following.
    if (layer >= 0 && static_cast<size_t>(layer) < _layers.size() && static_cast<size_t>(layer) < Layers.size())
        return true;
    Warn("layer", std::to_string(layer));
    return false;
}

// The pointer refers into _params and lasts only until that vector changes, so callers use it at
// once. The trigger methods pass warn as false because the name may still be a state, and give
// their own warning if it is neither.
Animator::ParamRuntime* Animator::FindParam(const std::string& name, AnimatorParameterType type, bool warn) const {
    EnsureBuilt();
    for (ParamRuntime& p : _params)
        if (p.Name == name) {
            // Names are unique, so a match of the wrong type ends the search and counts as not
            // found.
            if (p.Type == type) return &p;
            break;
        }
    if (warn) Warn(std::string(AnimatorParameter::TypeName(type)) + " parameter", name);
    return nullptr;
}

// Because of the copy, a listener removed during the round is still called in it, and one added is
// first called in the next.
void Animator::Notify(int layer, const std::string& state, bool entered) {
    if (_listeners.empty()) return;
    // A copy: listeners may add or remove listeners.
    std::vector<Listener> listeners = _listeners;
    for (const Listener& l : listeners) l.Fn(layer, state, entered);
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerRuntime& run = _layers[layer];
    int previous = run.State;
    // A default state that has not been announced is unknown to listeners, so they are not told
    // that it was left. If Play("Run") comes before the first Tick, they hear only that "Run" was
    // entered.
    bool announced = !run.Announce;
    const AnimatorState& def = Layers[layer].States[state];
    run.State = state;
    // Play's default of -1 becomes 0 here. A normalized time of 0.5 in a state 2 seconds long
    // starts at 1 second.
    run.Time = std::max(0.f, normalizedTime) * def.Length;
    run.Announce = false;
    // The names are copied because a listener may call AddState, which can move the strings in
    // memory. The layer is fully updated by now, so a listener that asks for the current state
    // during the "left" call already gets the new one.
    std::string entered = def.Name;
    if (previous >= 0 && announced) {
        std::string left = Layers[layer].States[previous].Name;
        Notify(layer, left, false);
    }
    Notify(layer, entered, true);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureBuilt();
    // Only -1 means a search; other negative layers fail in ValidLayer.
    if (layer == -1) {
        for (size_t i = 0; i < Layers.size(); ++i)
            if (FindState(static_cast<int>(i), state) >= 0) {
                layer = static_cast<int>(i);
                break;
            }
        if (layer == -1) {
            Warn("state", state);
            return;
        }
    } else if (!ValidLayer(layer)) {
        return;
    }
    int index = FindState(layer, state);
    if (index < 0) {
        Warn("state on layer " + std::to_string(layer), state);
        return;
    }
    // A normalized time of 0 does not stop here, so Play(state, layer, 0) restarts a state that is
    // already playing.
    if (_layers[layer].State == index && normalizedTime < 0) return;
    Enter(layer, index, normalizedTime);
}

// The reference points into Layers, so copy the name if it must outlast a change to the states.
const std::string& Animator::CurrentStateName(int layer) const {
    if (!ValidLayer(layer)) return noName;
    int state = _layers[layer].State;
    return state >= 0 ? Layers[layer].States[state].Name : noName;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    if (!ValidLayer(layer)) return false;
    int current = _layers[layer].State;
    return current >= 0 && Layers[layer].States[current].Name == state;
}

float Animator::StateTime(int layer) const { return ValidLayer(layer) ? _layers[layer].Time : 0.f; }

float Animator::StateLength(int layer) const {
    // A valid layer may still have no state, and -1 must not be used as an index into States.
    if (!ValidLayer(layer) || _layers[layer].State < 0) return 0.f;
    return Layers[layer].States[_layers[layer].State].Length;
}

bool Animator::StateLoops(int layer) const {
    if (!ValidLayer(layer) || _layers[layer].State < 0) return false;
    return Layers[layer].States[_layers[layer].State].Loop;
}

float Animator::NormalizedTime(int layer) const {
    if (!ValidLayer(layer) || _layers[layer].State < 0) return 0.f;
    float length = Layers[layer].States[_layers[layer].State].Length;
    // A state of no length is over as soon as it starts.
    return length > 0.f ? _layers[layer].Time / length : 1.f;
}

int Animator::LayerCount() const { return static_cast<int>(Layers.size()); }

// Reads only the declarations and gives no warning, so it suits probing for a name. A negative
// layer searches them all.
bool Animator::HasState(const std::string& state, int layer) const {
    if (layer >= 0) return static_cast<size_t>(layer) < Layers.size() && FindState(layer, state) >= 0;
    for (size_t i = 0; i < Layers.size(); ++i)
        if (FindState(static_cast<int>(i), state) >= 0) return true;
    return false;
}

bool Animator::HasParameter(const std::string& name) const {
    EnsureBuilt();
    return std::any_of(_params.begin(), _params.end(), [&](const ParamRuntime& p) { return p.Name == name; });
}

// A name can be both a trigger parameter and a state, in which case both are marked. The state
// name is stored once however often it is set, so one Tick enters the state once per layer.
void Animator::SetTrigger(const std::string& name) {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Trigger, false);
    bool isState = HasState(name);
    if (!p && !isState) {
        Warn("trigger parameter or state", name);
        return;
    }
    if (p) p->Bool = true;
    if (isState && std::find(_stateTriggers.begin(), _stateTriggers.end(), name) == _stateTriggers.end())
        _stateTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Trigger, false);
    bool isState = HasState(name);
    if (!p && !isState) {
        Warn("trigger parameter or state", name);
        return;
    }
    if (p) p->Bool = false;
    std::erase(_stateTriggers, name);
}

bool Animator::GetTrigger(const std::string& name) const {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Trigger, false);
    bool isState = HasState(name);
    if (!p && !isState) {
        Warn("trigger parameter or state", name);
        return false;
    }
    return (p && p->Bool) || std::find(_stateTriggers.begin(), _stateTriggers.end(), name) != _stateTriggers.end();
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParamRuntime* p = FindParam(name, AnimatorParameterType::Bool, true)) p->Bool = value;
}

bool Animator::GetBool(const std::string& name) const {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Bool, true);
    return p && p->Bool;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (ParamRuntime* p = FindParam(name, AnimatorParameterType::Int, true)) p->Int = value;
}

int Animator::GetInteger(const std::string& name) const {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Int, true);
    return p ? p->Int : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (ParamRuntime* p = FindParam(name, AnimatorParameterType::Float, true)) {
        p->Float = value;
        // Clears the speed left by earlier damping, so that a later damped call starts from rest.
        p->Velocity = 0.f;
    }
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Float, true);
    if (!p) return;
    if (dampTime <= 0.f) {
        p->Float = value;
        p->Velocity = 0.f;
    } else if (deltaTime > 0.f) {
        p->Float = SmoothDamp(p->Float, value, p->Velocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(const std::string& name) const {
    ParamRuntime* p = FindParam(name, AnimatorParameterType::Float, true);
    return p ? p->Float : 0.f;
}

int Animator::AddStateListener(StateListener listener) {
    // Ids count up and are not handed out again, so an old id cannot remove a newer listener.
    int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Animator::RemoveStateListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

void Animator::Tick(float deltaTime) {
    EnsureBuilt();
    // Goes by index and copies the name because a listener may add layers or states, which can
    // move both vectors.
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].Announce && _layers[i].State >= 0) {
            // Cleared before the call, so that if the listener switches state, Enter sees this one
            // as announced and reports it as left.
            _layers[i].Announce = false;
            std::string name = Layers[i].States[_layers[i].State].Name;
            Notify(static_cast<int>(i), name, true);
        }
    }
    // Times advance before triggers play, so a state triggered now starts this frame at exactly
    // its beginning. With Speed 2 a step of 0.1 adds 0.2; a negative Speed runs backwards and
    // stops at 0.
    for (LayerRuntime& run : _layers)
        if (run.State >= 0) run.Time = std::max(0.f, run.Time + deltaTime * Speed);

    // Triggers set before this update are used up now; ones a listener sets while a state is
    // entered below wait for the next update.
    for (ParamRuntime& p : _params)
        if (p.Type == AnimatorParameterType::Trigger) p.Bool = false;
    std::vector<std::string> fired;
    // Swapping empties the member first, so a listener's SetTrigger goes into the fresh list and
    // does not disturb this loop. Names play in the order they were set: if two are on the same
    // layer, both are entered and the later one remains.
    fired.swap(_stateTriggers);
    for (const std::string& name : fired)
        for (size_t i = 0; i < Layers.size() && i < _layers.size(); ++i) {
            int state = FindState(static_cast<int>(i), name);
            if (state >= 0) Enter(static_cast<int>(i), state, 0.f);
        }
}

// Joins one entry per layer, with "-" for a layer without a state, as in "Idle, -, Wave".
void Animator::Describe(DescribeList& out) const {
    EnsureBuilt();
    std::string states;
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (i) states += ", ";
        states += _layers[i].State >= 0 ? Layers[i].States[_layers[i].State].Name : "-";
    }
    out.emplace_back("state", states);
}

}  // namespace engine
