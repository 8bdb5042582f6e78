#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRef.h"

namespace engine {

enum class ImageType : int { Simple = 0,
                             Sliced = 1,
                             Tiled = 2,
                             Filled = 3 };
enum class FillMethod : int { Horizontal = 0,
                              Vertical = 1,
                              Radial90 = 2,
                              Radial180 = 3,
                              Radial360 = 4 };

// A sprite (by name, from a named atlas) drawn in the widget's rectangle, tinted by Color.
// Filled images show FillAmount (0..1) of the sprite: a bar or a radial cooldown.
// Without a sprite the rectangle is drawn in plain Color.
class Image final : public Graphic {
public:
    std::string Atlas;
    std::string Sprite;
    ImageType Type = ImageType::Simple;
    engine::FillMethod FillMethod = engine::FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin = 0;
    float FillAmount = 1.f;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    // Sets the sprite by name; false (logged once) when the atlas has no such sprite, in which
    // case the names are kept and the image draws plain.
    bool SetSprite(const std::string& atlas, const std::string& sprite);
    bool SetSprite(const SpriteRef& sprite) { return SetSprite(sprite.Atlas, sprite.Name); }
    // nullptr clears the sprite.
    void SetSprite(const engine::Sprite* sprite);
    SpriteRef GetSprite() const { return {Atlas, Sprite}; }
    // The sprite to draw, or nullptr (no sprite set, or a missing one: logged once).
    const engine::Sprite* ResolveSprite() const;

    void SetFillAmount(float amount);
    // What the renderer fills: FillAmount clamped to 0..1 for filled images, 1 otherwise.
    float EffectiveFillAmount() const;
    // Where the sprite is drawn in the widget's own space: the whole rectangle, or with
    // PreserveAspect the largest centred rectangle of the sprite's proportions.
    Rect DrawRect() const;

    void Describe(DescribeList& out) const override;
};

}  // namespace engine
