/*
 * Works out the particles of an effect from its settings and the seconds since its play began,
 * keeping no state per particle. Play stores the game time, Elapsed measures from it, and Emit
 * turns a time into primitives with place, scale, rotation and colour. Its randomness comes from
 * Hash, so the same settings and seconds give the same particles. Enabling restarts the play and
 * lists the effect; disabling and destruction take it off the list.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/detail/ComponentSet.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

constexpr float Pi = 3.14159265f;

ComponentSet<ParticleEffect>& Set() {
    // Never destroyed: components may outlive static destruction at exit.
    static auto* set = new ComponentSet<ParticleEffect>();
    return *set;
}

// A repeatable value in [0, 1) for particle `i` of an effect, so a replay looks the same.
float Hash(int seed, int i, int salt) {
    // Each input has its own multiplier, so swapping `i` and `salt` changes the result; a
    // different salt per property keeps a particle's angle, lift and reach unrelated. The
    // arithmetic is unsigned because it has to wrap.
    uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(i) * 0x85EBCA77u ^
                 static_cast<uint32_t>(salt) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.f;
}

Vector4 Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Fast at first, then slowing to rest: 0.5 gives 0.75, and anything past 1 stays at 1.
float EaseOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return 1.f - (1.f - t) * (1.f - t);
}

}  // namespace

void ParticleEffect::Play() { _start = Time::GameTimeAsDouble(); }
// Subtracted as doubles and only then narrowed, so fine time steps survive a long session.
float ParticleEffect::Elapsed() const { return static_cast<float>(Time::GameTimeAsDouble() - _start); }

void ParticleEffect::Emit(float seconds, std::vector<Particle>& out) const {
    // Duration is a divisor below, so zero has to stop here.
    if (Duration <= 0.f || seconds < 0.f) return;
    if (!Loop && seconds >= Duration) return;
    // With Duration 2, a loop at 5 seconds is 1 second into its cycle, so u is 0.5.
    const float cycle = Loop ? std::fmod(seconds, Duration) : seconds;
    const float u = cycle / Duration;  // 0..1 through this play
    const int count = std::clamp(Count, 0, MaxCount);
    auto add = [&out](PrimitiveType prim, const Vector3& pos, const Vector3& scale, const Vector4& colour,
                      const Quaternion& rot = Quaternion{1, 0, 0, 0}) {
        // Drops what would not be seen, so fewer than `count` particles may be appended.
        if (colour.w <= 0.003f || scale.x <= 0.f) return;
        out.push_back({prim, pos, scale, rot, colour});
    };

    switch (Shape) {
        case ParticleShape::Burst: {
            // The flash is done at 35% of the play: it has grown from 0.3 to 1.2 times Radius and
            // reached EndColor, whose default alpha of 0 makes `add` drop it from then on.
            float flash = std::clamp(u / 0.35f, 0.f, 1.f);
            add(PrimitiveType::Sphere, {0, 0, 0}, Vector3(Radius * (0.3f + 0.9f * EaseOut(flash))),
                Mix(Color, EndColor, flash) * Vector4(1, 1, 1, 0.6f));
            for (int i = 0; i < count; ++i) {
                float yaw = Hash(Seed, i, 1) * 2.f * Pi;
                // At least 0.2, so each spark starts upward and `dir` is never level.
                float up = 0.2f + 0.8f * Hash(Seed, i, 2);
                Vector3 dir = Vec::Normalized({std::cos(yaw), up, std::sin(yaw)});
                float reach = Radius * (0.7f + 0.6f * Hash(Seed, i, 3));
                // EaseOut clamps, so sparks reach their full distance at u = 1 / 1.4, about 0.71;
                // after that only the fall below moves them.
                float fly = EaseOut(u * 1.4f);
                Vector3 pos = dir * (reach * fly);
                pos.y -= 1.2f * Radius * u * u;  // they fall back as they slow
                float size = Size * (1.f - 0.6f * u);
                Vector4 c = Mix(Color, EndColor, u);
                if (i % 2 == 0) {
                    add(PrimitiveType::Bead, pos, Vector3(size), c);
                } else {
                    // Every other spark is a scrap of confetti in a party colour, tumbling as it flies.
                    static const Vector4 party[] = {{1.f, 0.35f, 0.6f, 1}, {1.f, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1.f, 1}, {0.5f, 0.95f, 0.4f, 1}};
                    // Only odd `i` come here, so i / 2 steps through the colours: 1, 3, 5 and 7
                    // take entries 0, 1, 2 and 3, and 9 starts again.
                    Vector4 tint = party[(i / 2) % 4];
                    // Takes over the spark's alpha so that confetti fades with the beads.
                    tint.w = c.w;
                    Quaternion spin = glm::angleAxis(u * 9.f + Hash(Seed, i, 6) * 6.f, Vec::Normalized(dir + Vector3{0.3f, 0, 0}));
                    add(PrimitiveType::Cube, pos, {size * 1.2f, size * 0.15f, size * 0.8f}, tint * 0.75f + c * 0.25f, spin);
                }
            }
            break;
        }
        case ParticleShape::Puff: {
            for (int i = 0; i < count; ++i) {
                float delay = 0.25f * Hash(Seed, i, 4);
                // Each cloud runs its own 0..1 after its delay and still ends at u = 1: with delay
                // 0.2, u = 0.6 gives k = 0.5. The delay stays below 0.25, so the divisor cannot
                // reach 0.
                float k = std::clamp((u - delay) / (1.f - delay), 0.f, 1.f);
                // Without this, a cloud still waiting would show at its starting size, since `k`
                // is clamped to 0.
                if (u < delay) continue;
                // Gives each cloud its own slice of the circle, placed at random within it: of 4,
                // cloud 1 lies between 90 and 180 degrees.
                float yaw = (static_cast<float>(i) + Hash(Seed, i, 1)) / std::max(count, 1) * 2.f * Pi;
                float spread = Radius * (0.35f + 0.65f * EaseOut(k));
                Vector3 pos{std::cos(yaw) * spread, 0.1f + Radius * 0.6f * k, std::sin(yaw) * spread};
                float size = Size * (1.f + 1.8f * EaseOut(k)) * (0.8f + 0.4f * Hash(Seed, i, 5));
                add(PrimitiveType::Sphere, pos, Vector3(size), Mix(Color, EndColor, k));
            }
            break;
        }
        case ParticleShape::Shield: {
            // Driven by `seconds` rather than `u`, so the pulse, 1.5 beats a second, does not jump
            // when a cycle restarts.
            float pulse = 0.5f + 0.5f * std::sin(seconds * 2.f * Pi * 1.5f);
            Vector4 bubble = Mix(Color, EndColor, 0.f);
            bubble.w *= 0.22f + 0.12f * pulse;
            add(PrimitiveType::Sphere, {0, 0, 0}, Vector3(Radius * 2.f * (0.97f + 0.03f * pulse)), bubble);
            for (int i = 0; i < count; ++i) {
                float a = seconds * (1.2f + Hash(Seed, i, 1)) + Hash(Seed, i, 2) * 2.f * Pi;
                // Within 81 degrees of the equator, which keeps sparks off the poles, where
                // circling would hardly move them.
                float lat = (Hash(Seed, i, 3) - 0.5f) * Pi * 0.9f;
                Vector3 pos{std::cos(a) * std::cos(lat), std::sin(lat), std::sin(a) * std::cos(lat)};
                add(PrimitiveType::Bead, pos * Radius, Vector3(Size), Mix(Color, EndColor, 0.3f * pulse));
            }
            break;
        }
        case ParticleShape::Streaks: {
            for (int i = 0; i < count; ++i) {
                // The random offset spreads the streaks over the height; each wraps from top to
                // bottom on its own.
                float k = std::fmod(u + Hash(Seed, i, 1), 1.f);
                float a = Hash(Seed, i, 2) * 2.f * Pi + k * Pi;
                Vector3 pos{std::cos(a) * Radius, -Radius + 2.f * Radius * k, std::sin(a) * Radius};
                Vector4 c = Mix(Color, EndColor, k);
                // Turning by -a points the box's x axis outward from the centre as it circles.
                add(PrimitiveType::Cube, pos, {Size * 0.25f, Size * 2.f, Size * 0.25f}, c,
                    glm::angleAxis(-a, Vector3{0, 1, 0}));
            }
            break;
        }
        case ParticleShape::Orbit: {
            for (int i = 0; i < count; ++i) {
                float k = std::fmod(u + static_cast<float>(i) / std::max(count, 1), 1.f);
                // Steps of 2.4 radians, about 137 degrees, keep particles with neighbouring `i`
                // apart.
                float a = static_cast<float>(i) * 2.4f + seconds * 3.f;
                float r = Radius * (1.f - 0.85f * k);
                Vector3 pos{std::cos(a) * r, 0.3f * std::sin(a * 2.f + k), std::sin(a) * r};
                add(PrimitiveType::Bead, pos, Vector3(Size * (1.f - 0.5f * k)), Mix(Color, EndColor, k));
            }
            break;
        }
        case ParticleShape::Ring: {
            // Two rings a half cycle apart, each a circle of beads.
            for (int ring = 0; ring < 2; ++ring) {
                float k = std::fmod(u + 0.5f * static_cast<float>(ring), 1.f);
                // In a single play the second ring would appear half grown at u = 0; it waits
                // until u = 0.5, where its `k` wraps to 0.
                if (!Loop && ring == 1 && u < 0.5f) continue;
                float r = Radius * EaseOut(k);
                Vector4 c = Mix(Color, EndColor, k);
                for (int i = 0; i < count; ++i) {
                    float a = static_cast<float>(i) / std::max(count, 1) * 2.f * Pi;
                    add(PrimitiveType::Bead, {std::cos(a) * r, 0, std::sin(a) * r},
                        {Size, Size * 0.4f, Size}, c);
                }
            }
            break;
        }
    }
}

void ParticleEffect::OnEnable() {
    Play();
    Set().Add(this);
}
void ParticleEffect::OnDisable() { Set().Remove(this); }
ParticleEffect::~ParticleEffect() { Set().Remove(this); }
const std::vector<ParticleEffect*>& ParticleEffect::AllEnabled() { return Set().Items(); }

REGISTER_COMPONENT(ParticleEffect, [](auto& f) {
    f.Field("Shape", &ParticleEffect::Shape)
        .Field("Color", &ParticleEffect::Color)
        .Field("EndColor", &ParticleEffect::EndColor)
        .Field("Count", &ParticleEffect::Count)
        .Field("Duration", &ParticleEffect::Duration)
        .Field("Loop", &ParticleEffect::Loop)
        .Field("Size", &ParticleEffect::Size)
        .Field("Radius", &ParticleEffect::Radius)
        .Field("Seed", &ParticleEffect::Seed);
});

}  // namespace engine
