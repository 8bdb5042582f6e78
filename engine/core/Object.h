#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and the handles that point at it; reads dead once the object is gone.
struct ObjectLife {
    bool Alive = true;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return _instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }
    bool IsAlive() const { return _life->Alive; }

protected:
    void MarkDead() { _life->Alive = false; }

private:
    uint64_t _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
