/*
 * Tracks the enabled lights in one shared set and picks the one that lights the scene.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/ComponentSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
ComponentSet<Light>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<Light>();
    return *set;
}
}  // namespace

Vector3 Light::Direction() const { return Vec::Normalized(transform()->Forward()); }

Light* Light::Current() {
    // Lights on inactive objects are passed over; with none left the result is null, which callers
    // must handle.
    for (Light* l : Set().Items())
        if (l->gameObject()->ActiveInHierarchy()) return l;
    return nullptr;
}

void Light::OnEnable() { Set().Add(this); }
void Light::OnDisable() { Set().Remove(this); }
// Repeats the removal so that a light destroyed without OnDisable leaves no dangling pointer in
// the set.
Light::~Light() { Set().Remove(this); }

REGISTER_COMPONENT(Light, [](auto& f) {
    f.Field("Color", &Light::Color).Field("Intensity", &Light::Intensity).Field("AmbientColor", &Light::AmbientColor);
});

}  // namespace engine
