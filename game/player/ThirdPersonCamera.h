#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Follow camera of the player character: orbits the target at a distance, yaw settable, fed by the look input.
class ThirdPersonCamera : public MonoBase {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vector3 TargetOffset{0.f, 1.5f, 0.f};
    float Distance = 6.f;
    float Yaw = 0.f;  // degrees about the vertical axis
    float Pitch = 20.f;  // degrees, down is positive
    float MinPitch = -10.f;
    float MaxPitch = 70.f;
    float FollowSharpness = 12.f;  // how quickly the camera catches up, per second
    // Walls between the character and the camera pull the camera in, never closer than this.
    float MinDistance = 0.8f;
    float CollisionRadius = 0.25f;  // half the near plane's size, kept clear of walls

    void SetYaw(float yaw) { Yaw = yaw; }
    void SetDistance(float distance) { Distance = distance; }
    void AddLook(engine::Vector2 delta);
    void Start() override;
    void LateUpdate() override;

private:
    // How far from `focus` towards `position` the camera can stand without a wall in between.
    engine::Vector3 KeepInFront(const engine::Vector3& focus, const engine::Vector3& position) const;

    bool _hasFollowed = false;  // the first frame snaps into place
};
