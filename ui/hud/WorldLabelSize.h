#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Keeps a floating label (a world-space canvas above a character) readable from any distance:
// its height on screen stays within a share of the screen's height, and it fades out when the
// camera is very close (it would fill the view) or far (it would be a speck). World labels are
// drawn before every screen layer, so the HUD and the popups always cover them.
class WorldLabelSize {
public:
    static constexpr float MinScreenShare = 0.045f;  // of the screen's height (the text is about half of it)
    static constexpr float MaxScreenShare = 0.07f;
    static constexpr float FadeNearGone = 1.0f, FadeNearFull = 1.8f;  // metres from the camera
    static constexpr float FadeFarFull = 24.f, FadeFarGone = 32.f;

    // Scales and fades the label on `label` (its root, with the canvas) for `camera`; the
    // label's scale in its template is the one it has the first time.
    void Fit(engine::Transform* label, const engine::Camera* camera);

    // The label's height on screen as a share of the screen's height (0 behind the camera).
    static float ScreenShare(const engine::Transform* label, const engine::Camera& camera);
    // Opacity for a label this far in front of the camera.
    static float AlphaAt(float depth);

private:
    bool _known = false;
    engine::Vector3 _baseScale{1.f};
};
