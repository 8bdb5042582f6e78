/*
 * Keeps the list of enabled outlines that AllEnabled returns: enabling adds an outline, and both
 * disabling and destruction take it out, so no destroyed outline stays listed. The three fields
 * are registered by name.
 */
#include "engine/render/Outline.h"

#include "engine/render/detail/ComponentSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
ComponentSet<Outline>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<Outline>();
    return *set;
}
}  // namespace

const std::vector<Outline*>& Outline::AllEnabled() { return Set().Items(); }
void Outline::OnEnable() { Set().Add(this); }
void Outline::OnDisable() { Set().Remove(this); }
Outline::~Outline() { Set().Remove(this); }

REGISTER_COMPONENT(Outline, [](auto& f) {
    f.Field("Color", &Outline::Color).Field("Width", &Outline::Width).Field("SeeThrough", &Outline::SeeThrough);
});

}  // namespace engine
