#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's sky and distance fog. The sky fades from FogColor at the horizon to SkyColor
// overhead; fog is linear in the depth in front of the camera from FogStart to FogEnd (off when
// FogEnd <= FogStart).
// Without one in the scene the camera's ClearColor fills the background and there is no fog.
class SkySettings : public Component {
public:
    engine::Color SkyColor{0.45f, 0.70f, 0.95f, 1.f};
    engine::Color FogColor{0.80f, 0.87f, 0.93f, 1.f};
    float FogStart = 30.f;
    float FogEnd = 120.f;

    bool HasFog() const { return FogEnd > FogStart; }
    // The enabled settings of an active object (the last enabled wins).
    static SkySettings* Current();
    void OnEnable() override;
    void OnDisable() override;
    ~SkySettings() override;
};

}  // namespace engine
