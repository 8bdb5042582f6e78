/*
 * Tracks the enabled SkySettings components and picks the one that applies. A component joins the
 * shared set in OnEnable and leaves it in OnDisable or on destruction. The registration exposes
 * its sky, fog, ambient and rim fields by name.
 */
#include "engine/render/SkySettings.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
ComponentSet<SkySettings>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<SkySettings>();
    return *set;
}
}  // namespace

SkySettings* SkySettings::Current() {
    const auto& items = Set().Items();
    // Walks backwards, so the last active item in the set wins; callers must handle null.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->gameObject()->ActiveInHierarchy()) return *it;
    return nullptr;
}

void SkySettings::OnEnable() { Set().Add(this); }
void SkySettings::OnDisable() { Set().Remove(this); }
// Keeps a dead pointer out of the set if OnDisable never ran.
SkySettings::~SkySettings() { Set().Remove(this); }

REGISTER_COMPONENT(SkySettings, [](auto& f) {
    f.Field("SkyColor", &SkySettings::SkyColor)
        .Field("FogColor", &SkySettings::FogColor)
        .Field("FogStart", &SkySettings::FogStart)
        .Field("FogEnd", &SkySettings::FogEnd)
        .Field("AmbientSkyColor", &SkySettings::AmbientSkyColor)
        .Field("AmbientGroundColor", &SkySettings::AmbientGroundColor)
        .Field("RimColor", &SkySettings::RimColor)
        .Field("RimIntensity", &SkySettings::RimIntensity);
});

}  // namespace engine
