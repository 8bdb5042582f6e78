#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Follow camera of the player character: orbits the character's head at a distance, yaw
// settable, fed by the look input.
//
// It never comes closer to the head than MinDistance: when a wall or furniture leaves less room
// than that behind the character, the camera rises and looks down over the character instead
// of squeezing in. Obstacles are kept out of a sphere around the camera as wide as its near
// plane, so nothing near the character clips the view. Walls pull the camera in at once; when
// they go, the camera eases back out and down, so sliding along a wall does not shake the view.
//
// Headless, where no one sees the view, the walls are left out (the camera follows as in the open)
// unless a ViewReader lives: something that reads where the camera stands.
class ThirdPersonCamera : public MonoBase {
public:
    // While one lives, headless cameras keep clear of walls as in the window: its owner reads
    // where the camera stands (a scripted run reports it, tests look along it). Where the camera
    // stands depends on every frame before, so the reader lives for the whole run.
    class ViewReader {
    public:
        ViewReader() { ++_viewReaders; }
        ~ViewReader() { --_viewReaders; }
        ViewReader(const ViewReader&) = delete;
        ViewReader& operator=(const ViewReader&) = delete;
    };
    // In the window, or headless with a reader: the walls count.
    static bool WallsCount();

    engine::Ref<engine::Transform> Target;
    engine::Vector3 TargetOffset{0.f, 1.5f, 0.f};  // the head, from the character's feet
    float Distance = 6.f;                          // wanted distance from the head (the camera-view button sets it)
    float Yaw = 0.f;                               // degrees about the vertical axis
    float Pitch = 20.f;                            // degrees, down is positive
    float MinPitch = -10.f;
    float MaxPitch = 70.f;
    float FollowSharpness = 4.f;    // how quickly the camera eases back once an obstacle is gone, per second
    float MinDistance = 2.2f;       // never closer to the head than this
    float MinHeight = 0.6f;         // never lower than this above the character's feet
    float CollisionRadius = 0.45f;  // kept clear of walls: the near plane's half diagonal and a margin
    float MaxRaisePitch = 88.f;     // how far over the character it may rise when walls close in
    // Seconds the room must stay open before the camera eases back, so that door gaps and
    // gaps between furniture passed on a walk do not bob the view.
    float ReturnDelay = 0.5f;

    void SetYaw(float yaw) { Yaw = yaw; }
    void SetDistance(float distance) { Distance = distance; }
    void AddLook(engine::Vector2 delta);
    void Start() override;
    void LateUpdate() override;

    // The head point the camera orbits: where the target is drawn plus TargetOffset.
    engine::Vector3 Focus() const;
    // The pitch in use now: the player's, or higher while walls make the camera rise.
    float ViewPitch() const { return Pitch + _raise; }
    // The distance from the head in use now.
    float ViewDistance() const { return _distance; }

private:
    // Free distance from the focus along the view direction at `pitch`, up to `limit`.
    float Room(const engine::Vector3& focus, float pitch, float limit) const;
    // The lowest pitch from `from` up that leaves MinDistance of room (MaxRaisePitch when none does).
    float PitchWithRoom(const engine::Vector3& focus, float from, float limit) const;
    // Lowest pitch that keeps the camera MinHeight over the feet at `distance`.
    float PitchForHeight(float distance) const;
    engine::Vector3 Back(float pitch) const;

    static inline int _viewReaders = 0;
    bool _wallsCount = true;    // this frame's WallsCount()
    bool _hasFollowed = false;  // the first frame snaps into place
    float _raise = 0.f;         // degrees added to Pitch while walls make the camera rise
    float _distance = 0.f;
    float _raiseOpenTime = 0.f;     // seconds the rise has been more than needed
    float _distanceOpenTime = 0.f;  // seconds there has been more room than the camera uses
};
