#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

// The looks a particle effect can take.
//   Burst    a flash, and sparks and confetti flying out and falling (catch, claim, reborn)
//   Puff     soft clouds swelling and rising (cardboard change)
//   Shield   a see-through bubble with sparks running over it
//   Streaks  thin streaks spiralling up around the object (speed)
//   Orbit    sparks circling and drawn inward (magnet)
//   Ring     rings widening over the ground (GPS)
enum class ParticleShape : int32_t { Burst = 0,
                                     Puff = 1,
                                     Shield = 2,
                                     Streaks = 3,
                                     Orbit = 4,
                                     Ring = 5 };

// A short-lived shape effect drawn by the renderer: it plays from the moment its object becomes
// active (or Play is called), on game time, and draws nothing once a play that does not loop is over.
// Particles are worked out from the elapsed time alone, so they need no per-frame update.
class ParticleEffect : public Component {
public:
    ParticleShape Shape = ParticleShape::Burst;
    engine::Color Color{1, 1, 1, 1};
    engine::Color EndColor{1, 1, 1, 0};  // what the particles fade to
    int Count = 10;
    float Duration = 1.f;  // seconds of one play (one cycle when looping)
    bool Loop = false;
    float Size = 0.2f;   // diameter of one particle, metres
    float Radius = 1.f;  // how far particles travel, or the size of the shape
    int Seed = 1;

    struct Particle {
        PrimitiveType Primitive = PrimitiveType::Sphere;
        Vector3 Position{0.f};  // in the object's space
        Vector3 Scale{1.f};
        Quaternion Rotation{1, 0, 0, 0};
        Vector4 Color{1.f};
    };

    void Play();
    float Elapsed() const;
    bool IsPlaying() const { return Loop || Elapsed() < Duration; }
    // The particles at `seconds` into the play (appends to `out`; nothing once it is over).
    void Emit(float seconds, std::vector<Particle>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    ~ParticleEffect() override;
    static const std::vector<ParticleEffect*>& AllEnabled();

    static constexpr int MaxCount = 64;

private:
    double _start = 0;
};

}  // namespace engine
