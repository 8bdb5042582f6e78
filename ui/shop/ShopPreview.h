#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/MonoBase.h"

class P_Skin;

// Keeps a 3D preview (the display figure or the box models) standing in the world where the
// widget `Frame` appears on screen, in front of the camera, turning slowly. The world draws
// below every widget, so the frame's area of the panel is left see-through.
//
// With a CharacterTemplate, the template's "Body" (with its skins) is copied under Figure when
// the preview wakes, and Figure's P_Skin gets those skins: the figure looks like the real
// character, without the character's controller, so it never takes part in a match.
class ShopPreview : public MonoBase {
public:
    engine::Ref<engine::RectTransform> Frame;
    engine::Ref<engine::Transform> Figure;
    std::string CharacterTemplate;  // e.g. "Characters/P_Baby"; empty: Figure is content as it is
    float Distance = 6.f;           // in front of the camera, world units
    float Size = 1.f;               // world scale of the figure at full popup size
    float TurnSpeed = 40.f;         // degrees per second about the figure's up axis
    float CenterHeight = 0.75f;     // height of the figure's middle above its feet, figure units

    void Awake() override;
    void LateUpdate() override;

    // Where a point of the screen at `viewport` (0..1 both ways) lies `Distance` in front of the camera.
    bool ViewportToWorld(engine::Vector2 viewport, engine::Vector3& world) const;

private:
    void BuildFigure();
    float _angle = 0.f;
};
