/*
 * Projects the centre of a UI frame to a point in front of the current camera and stands a turning
 * 3D figure there. Awake copies the figure in once if a template is named; LateUpdate then
 * recomputes scale, rotation and position, so the figure follows a moving or growing panel. The
 * component's own transform is the stage that is placed and faced to the camera, while Figure
 * carries the turning angle.
 */
#include "ui/shop/ShopPreview.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/player/P_Skin.h"
#include "game/player/Skin.h"

REGISTER_COMPONENT(ShopPreview, [](auto& f) {
    f.Field("Frame", &ShopPreview::Frame)
        .Field("Figure", &ShopPreview::Figure)
        .Field("CharacterTemplate", &ShopPreview::CharacterTemplate)
        .Field("Distance", &ShopPreview::Distance)
        .Field("Size", &ShopPreview::Size)
        .Field("TurnSpeed", &ShopPreview::TurnSpeed)
        .Field("CenterHeight", &ShopPreview::CenterHeight);
});

void ShopPreview::Awake() {
    MonoBase::Awake();
    if (!CharacterTemplate.empty()) BuildFigure();
}

void ShopPreview::BuildFigure() {
    engine::Transform* figure = Figure.Get();
    engine::GameObject* character = engine::Resources::Load(CharacterTemplate);
    // A failed load and a missing "Body" both end in the one error below, with Figure left as it
    // was.
    engine::Transform* body = character ? character->transform()->Find("Body") : nullptr;
    if (!figure || !body) {
        engine::Log::Error("ShopPreview on \"", gameObject()->Name(), "\": no figure or no \"Body\" in \"",
                           CharacterTemplate, "\"");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(body->gameObject(), figure);
    P_Skin* skin = figure->gameObject()->GetComponent<P_Skin>();
    if (!skin) skin = figure->gameObject()->AddComponent<P_Skin>();
    std::vector<Skin*> skins;
    copy->GetComponentsInChildren<Skin>(skins, true);
    skin->SkinList.clear();
    for (Skin* s : skins) skin->SkinList.emplace_back(s);
}

bool ShopPreview::ViewportToWorld(engine::Vector2 viewport, engine::Vector3& world) const {
    engine::Camera* camera = engine::Camera::Current();
    if (!camera) return false;
    engine::Transform* eye = camera->transform();
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    float halfHeight = std::tan(camera->FieldOfView * 0.5f * 3.14159265f / 180.f);
    // Viewport 0..1 becomes -1..1, then a slope off the view axis. At 60 degrees halfHeight is
    // about 0.577, so with aspect 2 the right edge gives x = 1.155; the centre gives 0.
    float x = (viewport.x * 2.f - 1.f) * halfHeight * aspect;
    float y = (viewport.y * 2.f - 1.f) * halfHeight;
    world = eye->Position() + (eye->Forward() + eye->Right() * x + eye->Up() * y) * Distance;
    return true;
}

void ShopPreview::LateUpdate() {
    engine::RectTransform* frame = Frame.Get();
    engine::Canvas* canvas = frame ? frame->GetCanvas() : nullptr;
    engine::Camera* camera = engine::Camera::Current();
    if (!canvas || !camera) return;
    engine::Vector2 size = canvas->Size();
    if (size.x <= 0 || size.y <= 0) return;
    engine::Vector2 centre = frame->WorldRect().Center();
    engine::Vector3 world;
    if (!ViewportToWorld({centre.x / size.x, centre.y / size.y}, world)) return;

    // The figure grows and shrinks with the popup's panel.
    float panelScale = frame->transform()->LossyScale().x;
    engine::Transform* stage = transform();
    engine::Vector3 parentScale = stage->Parent() ? stage->Parent()->LossyScale() : engine::Vector3(1, 1, 1);
    float wanted = Size * panelScale;
    // Dividing by the parent's scale makes the world scale equal wanted: 0.5 under a parent at 2
    // gives 0.25. A parent flattened to zero gives 0, not a division by zero.
    auto local = [&](float parent) { return std::abs(parent) < 1e-6f ? 0.f : wanted / parent; };
    stage->SetLocalScale({local(parentScale.x), local(parentScale.y), local(parentScale.z)});
    // Stand on the point, upright, facing the camera.
    engine::Vector3 back = -camera->transform()->Forward();
    back.y = 0;
    // With the camera looking straight up or down no horizontal direction is left to normalize, so
    // the last rotation stays.
    if (engine::Vector3 flat = back; flat.x * flat.x + flat.z * flat.z > 1e-8f)
        stage->SetRotation(engine::Quat::LookRotation(glm::normalize(flat)));
    // The stage stands at the feet: with wanted 0.5 it goes 0.75 * 0.5 = 0.375 below the point,
    // which puts the middle on it.
    stage->SetPosition(world - engine::Vector3(0, CenterHeight * wanted, 0));

    _angle = std::fmod(_angle + TurnSpeed * engine::Time::DeltaTime(), 360.f);
    if (engine::Transform* figure = Figure.Get(); figure && figure != stage)
        figure->SetLocalEulerAngles({0, _angle, 0});
}
