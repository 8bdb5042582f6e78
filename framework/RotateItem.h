#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"

// Keeps an object spinning about one local axis in steps of at most 60 per second.
class RotateItem : public MonoBase {
public:
    enum class RotateAxis : int32_t { X = 0,
                                      Y = 1,
                                      Z = 2 };

    RotateAxis axis = RotateAxis::Y;
    float speed = 0.f;  // degrees subtracted per step

    void OnEnable() override;
    void Start() override;

    void Play();
    void Stop();
    // Sets the local rotation and spins on from there.
    void Play(const engine::Quaternion& angle);

    bool IsPlaying() const { return _isPlay; }
    static constexpr float StepSeconds = 1.f / 60.f;

private:
    engine::Routine SpinRoutine();

    engine::Vector3 rotation{0, 0, 0};  // current Euler angles, degrees
    bool _isPlay = false;
};
