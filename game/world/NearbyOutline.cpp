/*
 * Fades an outline in and out with the player's floor distance. Mark attaches the component
 * together with an Outline of its own, and LateUpdate then recomputes the strength each frame and
 * writes it to that Outline. Opened doors, completed items and a missing player all give strength
 * 0, which switches the outline off.
 */
#include "game/world/NearbyOutline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Controller.h"
#include "game/world/Door.h"
#include "game/world/ItemBase.h"

REGISTER_COMPONENT(NearbyOutline, [](auto& f) {
    f.Field("Color", &NearbyOutline::Color)
        .Field("Width", &NearbyOutline::Width)
        .Field("FullWithin", &NearbyOutline::FullWithin)
        .Field("GoneBeyond", &NearbyOutline::GoneBeyond)
        .Field("SeeThrough", &NearbyOutline::SeeThrough);
});

NearbyOutline* NearbyOutline::Mark(engine::GameObject* go, const engine::Color& color, bool seeThrough) {
    if (!go) return nullptr;
    // A repeated call returns the first component unchanged; the new color and seeThrough are
    // ignored.
    if (auto* existing = go->GetComponent<NearbyOutline>()) return existing;
    auto* outline = go->AddComponent<engine::Outline>();
    // Starts disabled so that nothing is drawn before LateUpdate has measured the distance.
    outline->SetEnabled(false);
    auto* nearby = go->AddComponent<NearbyOutline>();
    nearby->Color = color;
    nearby->SeeThrough = seeThrough;
    nearby->_outline = outline;
    return nearby;
}

bool NearbyOutline::Drives(const engine::Outline* outline) {
    if (!outline) return false;
    const NearbyOutline* nearby = outline->gameObject()->GetComponent<NearbyOutline>();
    // The pointer comparison matters: an object may carry other outlines that this component does
    // not drive.
    return nearby && nearby->_outline.Get() == outline;
}

bool NearbyOutline::StillInPlay() const {
    // An open door and a taken item are done with.
    if (const Door* door = gameObject()->GetComponent<Door>(); door && door->IsOpen()) return false;
    if (const ItemBase* item = gameObject()->GetComponent<ItemBase>(); item && item->IsComplete()) return false;
    return true;
}

void NearbyOutline::LateUpdate() {
    engine::Outline* outline = _outline.Get();
    if (!outline) return;
    float strength = 0.f;
    if (P_Controller::HasInstance() && StillInPlay()) {
        P_Controller* player = P_Controller::Instance();
        if (player->Character) {
            engine::Vector3 d = player->Character->transform()->Position() - transform()->Position();
            // Height is dropped, so only the distance across the floor counts.
            d.y = 0.f;
            // The lower bound avoids a division by zero when both distances are set equal.
            const float span = std::max(GoneBeyond - FullWithin, 1e-3f);
            const float t = std::clamp((GoneBeyond - engine::Vec::Magnitude(d)) / span, 0.f, 1.f);
            // Smoothstep eases both ends of the fade. With the defaults, 4 m gives t = 0.5 / 2 =
            // 0.25 and strength 0.0625 * 2.5, about 0.16.
            strength = t * t * (3.f - 2.f * t);
        }
    }
    _strength = strength;
    if (strength <= 0.f) {
        if (outline->Enabled()) outline->SetEnabled(false);
        return;
    }
    outline->Color = {Color.r, Color.g, Color.b, Color.a * strength};
    outline->Width = Width;
    outline->SeeThrough = SeeThrough;
    if (!outline->Enabled()) outline->SetEnabled(true);
}

// LateUpdate no longer runs once disabled, so the outline has to be switched off here.
void NearbyOutline::OnDisable() {
    _strength = 0.f;
    if (engine::Outline* outline = _outline.Get(); outline && outline->Enabled()) outline->SetEnabled(false);
}
