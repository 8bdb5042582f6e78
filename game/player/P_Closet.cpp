/*
 * Tracks the closet nearest to the player and carries out hiding, leaving and searching on it.
 * Update picks the closet, and the action methods use that choice, doing nothing when there is
 * none. _isInCloset freezes the choice while the player hides.
 */
#include "game/player/P_Closet.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/Closet.h"

REGISTER_COMPONENT(P_Closet, [](auto& f) {
    f.Field("IsAdult", &P_Closet::IsAdult);
    f.Field("Mask", &P_Closet::Mask);
    f.Field("Radius", &P_Closet::Radius);
});

void P_Closet::Update() {
    // Inside a closet the current one is kept until the character is out again.
    if (_isInCloset && _closet) return;
    Closet* nearest = nullptr;
    float best = 0.f;
    const engine::Vector3 me = trans->Position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(me, Radius, Mask)) {
        Closet* closet = c->gameObject()->GetComponent<Closet>();
        // The collider may sit on a child of the closet object.
        if (!closet) closet = c->gameObject()->GetComponentInParent<Closet>();
        if (!closet) continue;
        const float d = engine::Vec::Distance(me, closet->transform()->Position());
        // The first closet is taken whatever its distance; with 1.8, 1.2 and 1.5 the second wins.
        if (!nearest || d < best) {
            nearest = closet;
            best = d;
        }
    }
    // With none in reach this clears the previous choice.
    _closet.Reset(nearest);
}

void P_Closet::OnInHideCloset() {
    Closet* closet = _closet.Get();
    if (!closet) return;
    closet->TargetBabyBotOut();
    closet->Inside(gameObject());
    _isInCloset = true;
}

void P_Closet::OnOutCloset() {
    Closet* closet = _closet.Get();
    if (!closet) return;
    closet->Outside(gameObject());
    StopCoroutine("OutClosetRoutine");
    StartCoroutine("OutClosetRoutine", OutClosetRoutine());
}

void P_Closet::TargetClosetOut() {
    Closet* closet = _closet.Get();
    if (!closet) return;
    if (closet->IsExistTargetInCloset()) closet->TargetBabyBotOut();
    else closet->OpenCloset();
}

engine::Routine P_Closet::OutClosetRoutine() {
    // The flag stays true for these 0.6 s, so Update keeps the same closet until the player is
    // out.
    co_await engine::WaitForSeconds{0.6f};
    _isInCloset = false;
}
