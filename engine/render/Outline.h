#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// While enabled, every mesh renderer on this object and below it gets a coloured silhouette
// of Width pixels. SeeThrough shows the silhouette through whatever stands in front.
class Outline : public Component {
public:
    engine::Color Color{1.f, 0.85f, 0.1f, 1.f};
    float Width = 4.f;
    bool SeeThrough = false;

    static const std::vector<Outline*>& AllEnabled();
    void OnEnable() override;
    void OnDisable() override;
    ~Outline() override;
};

}  // namespace engine
