#pragma once
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

// Extra facts a component shows in the scene dump (widget texts, sprite names ...).
using DescribeList = std::vector<std::pair<std::string, std::string>>;

// Base of every component. The engine calls the hooks in the usual order:
// Awake (once, when first active), OnEnable, Start (before the first Update), FixedUpdate,
// trigger and collision hooks, Update, routines, LateUpdate, OnDisable, OnDestroy.
// Inactive objects and disabled components get no per-frame hooks.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool CompareTag(const std::string& tag) const;


    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // The app went to the background (true) or came back (false); focus lost or regained.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    virtual void Describe(DescribeList& /*out*/) const {}

    // Engine bookkeeping; game code does not call these.
    bool IsAwake() const { return _awoken; }
    bool IsStarted() const { return _started; }
    // A small number for the concrete class of this component (1 ... MaxCastClasses - 1;
    // MaxCastClasses once the numbers run out), for ComponentCast.
    static constexpr int MaxCastClasses = 1024;
    int CastClass() const {
        int cls = std::atomic_ref<int>(_castClass).load(std::memory_order_relaxed);
        return cls != 0 ? cls : AssignCastClass();
    }

private:
    friend class GameObject;
    friend class World;
    friend class SceneSerializer;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyPending = false;
    // Registry entry index + 1 (0 = unregistered).
    int _typeIndex = 0;
    int _dispatchIndex = -1;
    mutable int _castClass = 0;
    int AssignCastClass() const;
};

}  // namespace engine
