#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or component. It reads as empty once its target is destroyed,
// which is the only safe way to keep hold of something across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Raw()), _life(other.LifeToken()) {}

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->Life() : nullptr;
    }
    T* Get() const { return (_life && _life->Alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The pointer as stored, even after the target died (for identity only, never dereference).
    T* Raw() const { return _target; }
    const std::shared_ptr<ObjectLife>& LifeToken() const { return _life; }

private:
    T* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
