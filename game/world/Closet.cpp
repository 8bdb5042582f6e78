/*
 * Swings a closet's doors and moves characters in and out. Inside and Outside open both leaves,
 * send the character to a point and close the doors from the arrival callback, while OpenCloset
 * opens them for a fixed time. _targetInCloset remembers who hides here, and OnTriggerEnter uses
 * it to put a hiding player out when an AI character enters the trigger.
 */
#include "game/world/Closet.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/Tags.h"
#include "game/bots/BotBaby.h"
#include "game/player/P_Closet.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(Closet, [](auto& f) {
    f.Field("DoorLeft", &Closet::DoorLeft);
    f.Field("DoorRight", &Closet::DoorRight);
    f.Field("InPoint", &Closet::InPoint);
    f.Field("OutPoint", &Closet::OutPoint);
});

namespace {
// Both leaves swing 120 degrees from the closed yaw of 90, in opposite directions: 90 + 120 = 210
// and 90 - 120 = -30.
constexpr float OpenLeftYaw = 210.f;
constexpr float OpenRightYaw = -30.f;
constexpr float OpenDuration = 0.1f;
constexpr float ClosedYaw = 90.f;
constexpr float CloseDuration = 0.2f;
constexpr float LookInsideSeconds = 2.f;

// Looks on the object first and then up its parents, so a child of the character can be passed as
// well.
template <typename T>
T* FindOn(engine::GameObject* target) {
    if (!target) return nullptr;
    if (T* own = target->GetComponent<T>()) return own;
    return target->GetComponentInParent<T>();
}

void RotateLeaf(engine::Transform* leaf, float yaw, float duration) {
    if (!leaf) return;
    // A new pose replaces a swing still under way.
    engine::Tweens::Kill(leaf);
    // Only the yaw is animated; the leaf keeps its own tilt on the other axes.
    engine::Vector3 euler = leaf->LocalEulerAngles();
    engine::Tweens::LocalRotate(leaf, {euler.x, yaw, euler.z}, duration);
}
}  // namespace

void Closet::Inside(engine::GameObject* target) {
    OpenDoors();
    // The callback holds a Ref because the closet may be destroyed before the character arrives.
    MoveTarget(target, InPoint.Get(), [self = engine::Ref<Closet>(this)] {
        if (self) self->CloseDoors();
    });
    // Set at once and not on arrival, so the closet already counts as taken while the character is
    // on its way in.
    _targetInCloset.Reset(target);
}

void Closet::Outside(engine::GameObject* target) {
    OpenDoors();
    MoveTarget(target, OutPoint.Get(), [self = engine::Ref<Closet>(this)] {
        if (self) self->CloseDoors();
    });
    _targetInCloset.Reset();
}

void Closet::OpenCloset() {
    OpenDoors();
    // A second look restarts the countdown, so the earlier one cannot shut the doors early.
    StopCoroutine("CloseClosetRoutine");
    StartCoroutine("CloseClosetRoutine", CloseClosetRoutine());
}

void Closet::TargetBabyBotOut() {}

void Closet::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag(Tags::AIBaby) && !go->CompareTag(Tags::AIAdult)) return;
    // Only a hiding player is put out; a hiding bot inside is left alone.
    P_Closet* playerCloset = FindOn<P_Closet>(_targetInCloset.Get());
    // Also null when the closet is empty, since FindOn returns null for a null target.
    if (!playerCloset) return;
    playerCloset->OnOutCloset();
}

void Closet::OpenDoors() {
    RotateLeaf(DoorLeft.Get(), OpenLeftYaw, OpenDuration);
    RotateLeaf(DoorRight.Get(), OpenRightYaw, OpenDuration);
}

void Closet::CloseDoors() {
    RotateLeaf(DoorLeft.Get(), ClosedYaw, CloseDuration);
    RotateLeaf(DoorRight.Get(), ClosedYaw, CloseDuration);
}

void Closet::MoveTarget(engine::GameObject* target, engine::Transform* point, std::function<void()> onArrived) {
    if (!target || !point) return;
    if (BotBaby* bot = FindOn<BotBaby>(target)) {
        bot->SetPositionByTween(point, std::move(onArrived));
    } else if (FindOn<P_Closet>(target)) {
        // The player is moved through the controller instance; target only tells that it is the
        // player.
        P_Controller::Instance()->SetPositionByTween(point, std::move(onArrived));
    }
}

engine::Routine Closet::CloseClosetRoutine() {
    co_await engine::WaitForSeconds{LookInsideSeconds};
    CloseDoors();
}
