/*
 * Scales and fades a world-space label by its depth in front of the camera. Fit sets the opacity
 * from the depth, measures the screen share the label would have at its base scale, and rescales
 * it so that the share lands between the two limits.
 */
#include "ui/hud/WorldLabelSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// Height of the label's rectangle in metres, its scale included.
float WorldHeight(const engine::Transform* label) {
    const auto* rect = label->GetComponent<engine::RectTransform>();
    const float units = rect ? rect->SizeDelta.y : 1.f;
    return units * std::abs(label->LossyScale().y);
}

// Measured along the camera's forward axis, not in a straight line, so a label behind the eye has
// a negative depth.
float Depth(const engine::Transform* label, const engine::Camera& camera) {
    const engine::Transform* eye = camera.transform();
    return glm::dot(label->Position() - eye->Position(), eye->Forward());
}

float ShareAt(float worldHeight, float depth, const engine::Camera& camera) {
    if (depth <= 1e-3f) return 0.f;
    // The visible height at a given depth is 2 * depth * tan(fov / 2). At 60 degrees and 10 m that
    // is about 11.55 m, so a label 0.5 m high takes a share of about 0.043.
    const float halfView = std::tan(camera.FieldOfView * 0.5f * 3.14159265f / 180.f);
    return worldHeight / (2.f * depth * halfView);
}

}  // namespace

float WorldLabelSize::ScreenShare(const engine::Transform* label, const engine::Camera& camera) {
    return ShareAt(WorldHeight(label), Depth(label, camera), camera);
}

float WorldLabelSize::AlphaAt(float depth) {
    if (depth <= FadeNearGone || depth >= FadeFarGone) return 0.f;
    // Linear ramps on both ends: 1.4 m gives 0.5 on the near side, and so does 28 m on the far
    // side.
    if (depth < FadeNearFull) return (depth - FadeNearGone) / (FadeNearFull - FadeNearGone);
    if (depth > FadeFarFull) return (FadeFarGone - depth) / (FadeFarGone - FadeFarFull);
    return 1.f;
}

void WorldLabelSize::Fit(engine::Transform* label, const engine::Camera* camera) {
    if (!label) return;
    if (!_known) {
        _baseScale = label->LocalScale();
        _known = true;
    }
    if (!camera) return;
    const float depth = Depth(label, *camera);
    engine::GameObject* go = label->gameObject();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = go->AddComponent<engine::CanvasGroup>();
        group->BlocksRaycasts = false;
    }
    group->Alpha = AlphaAt(depth);
    if (depth <= 1e-3f) return;
    // The share the template's scale would give, brought into the range by scaling the label.
    label->SetLocalScale(_baseScale);
    const float natural = ScreenShare(label, *camera);
    if (natural <= 0.f) return;
    const float wanted = std::clamp(natural, MinScreenShare, MaxScreenShare);
    label->SetLocalScale(_baseScale * (wanted / natural));
}
