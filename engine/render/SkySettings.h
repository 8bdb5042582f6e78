#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's sky, sky light and distance fog. The sky fades from FogColor at the horizon to SkyColor
// overhead; fog is linear in the depth in front of the camera from FogStart to FogEnd (off when
// FogEnd <= FogStart).
// Without one in the scene the camera's ClearColor fills the background and there is no fog.
class SkySettings : public Component {
public:
    engine::Color SkyColor{0.45f, 0.70f, 0.95f, 1.f};
    engine::Color FogColor{0.80f, 0.87f, 0.93f, 1.f};
    float FogStart = 30.f;
    float FogEnd = 120.f;
    // The sky's share of the light: faces turned up get AmbientSkyColor, faces turned down
    // AmbientGroundColor, and silhouettes a rim of RimColor * RimIntensity that lifts figures
    // off the walls behind them. These replace the light's ambient colour.
    engine::Color AmbientSkyColor{0.62f, 0.66f, 0.72f, 1.f};
    engine::Color AmbientGroundColor{0.5f, 0.46f, 0.42f, 1.f};
    engine::Color RimColor{1.f, 0.97f, 0.9f, 1.f};
    float RimIntensity = 0.35f;

    bool HasFog() const { return FogEnd > FogStart; }
    // The enabled settings of an active object (the last enabled wins).
    static SkySettings* Current();
    void OnEnable() override;
    void OnDisable() override;
    ~SkySettings() override;
};

}  // namespace engine
