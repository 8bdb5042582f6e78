/*
 * Numbers objects from 1 and marks their shared life record dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : _instanceId(nextInstanceId++), _life(std::make_shared<ObjectLife>()) {}
Object::~Object() { _life->Alive = false; }

}  // namespace engine
