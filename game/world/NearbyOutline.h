#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

namespace engine {
class Outline;
}  // namespace engine

// A soft outline on something the player can use or must keep away from, shown while the
// player's character is within a few metres and fading out with the distance. It drives an
// Outline of its own on the object, apart from any locator marker there, so neither switches
// the other off.
class NearbyOutline : public MonoBase {
public:
    static constexpr engine::Color UseColor{1.f, 0.8f, 0.2f, 0.9f};     // warm gold
    static constexpr engine::Color AvoidColor{1.f, 0.3f, 0.25f, 0.9f};  // coral red: a danger

    engine::Color Color = UseColor;  // alpha is the strength when the player is close
    float Width = 3.5f;              // pixels
    float FullWithin = 2.5f;         // metres (on the floor) from the object: full strength
    float GoneBeyond = 4.5f;         // metres: nothing
    bool SeeThrough = false;         // drawn over what stands in front (a door's sides sit inside its wall)

    // Gives `go` a nearby outline (once); the object's own outlines are left as they are.
    static NearbyOutline* Mark(engine::GameObject* go, const engine::Color& color = UseColor, bool seeThrough = false);
    // Whether `outline` is one that a NearbyOutline drives (the locator leaves those alone).
    static bool Drives(const engine::Outline* outline);

    float Strength() const { return _strength; }  // 0 (off) to 1, as of the last frame
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool StillInPlay() const;

    engine::Ref<engine::Outline> _outline;
    float _strength = 0.f;
};
