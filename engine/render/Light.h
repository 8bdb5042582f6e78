#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A directional light shining along its transform's forward, plus the scene's ambient colour.
// The first enabled light of an active object lights the scene.
class Light : public Component {
public:
    engine::Color Color{1.f, 0.96f, 0.9f, 1.f};
    float Intensity = 1.f;
    engine::Color AmbientColor{0.4f, 0.4f, 0.45f, 1.f};

    Vector3 Direction() const;  // unit vector the light travels along

    static Light* Current();
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
