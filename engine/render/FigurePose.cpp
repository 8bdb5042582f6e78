/*
 * Turns a figure's action, state time and ground speed into joint angles. FigurePose::For tries
 * the named actions in turn and returns at the first that fits; standing, walking and running fall
 * through to the airborne pose, then the gait, then breathing. The helpers write into a fresh pose
 * and leave the joints they don't set at rest. Nothing is kept between calls, so the same motion
 * gives the same pose.
 */
#include "engine/render/FigurePose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265f;
constexpr float HalfPi = Pi * 0.5f;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Eases in and out with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp
// lets callers pass values below 0 or above 1, which Reach and LieStill rely on.
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3.f - 2.f * v);
}

// Arms and legs swinging in opposition; `amount` 0..1 from a stroll to a sprint.
void Gait(FigurePose& p, float phase, float amount, bool running) {
    float s = std::sin(phase);
    float legs = (running ? 0.85f : 0.55f) * amount;
    float arms = (running ? 0.95f : 0.45f) * amount;
    p.LegSwingL = legs * s;
    p.LegSwingR = -legs * s;
    p.ArmSwingL = -arms * s;
    p.ArmSwingR = arms * s;
    p.ArmRaiseL = p.ArmRaiseR = 0.08f;
    // The cosine puts the body highest as the legs pass each other and lowest at full stride, so
    // it rises twice per leg cycle.
    p.BodyLift = (running ? 0.07f : 0.035f) * amount * std::abs(std::cos(phase));
    p.BodyLean = (running ? 0.16f : 0.05f) * amount;
    p.BodyTurn = 0.06f * amount * s;
    p.HeadNod = -0.5f * p.BodyLean;
}

void Breathe(FigurePose& p, float t) {
    float breath = std::sin(t * 2.f * Pi / 2.6f);
    p.BodySquash = 1.f + 0.015f * breath;
    p.ArmRaiseL = p.ArmRaiseR = 0.07f + 0.03f * breath;
    p.ArmSwingL = p.ArmSwingR = 0.04f * breath;
    p.HeadTurn = 0.18f * std::sin(t * 0.7f);
    p.HeadNod = 0.05f * std::sin(t * 0.9f + 1.f);
}

// Falls onto the back over `fallTime` seconds and stays there.
void FallOver(FigurePose& p, float t, float fallTime) {
    float k = Smooth(t / std::max(fallTime, 0.05f));
    p.BodyLean = -HalfPi * k;
    p.BodyLift = 0.12f * k;
    p.ArmRaiseL = p.ArmRaiseR = 1.2f * k;
    p.LegSwingL = 0.15f * k;
    p.LegSwingR = -0.1f * k;
    p.HeadNod = -0.2f * k;
}

}  // namespace

FigurePose FigurePose::For(const FigureMotion& m) {
    FigurePose p;
    const FigureAction action = m.Action;
    const float t = std::max(m.StateTime, 0.f);
    // Kept above zero because the actions below divide by it.
    const float length = std::max(m.StateLength, 0.05f);

    if (action == FigureAction::FallOver) {
        FallOver(p, t, length * 0.6f);
        return p;
    }
    if (action == FigureAction::LieStill) {
        // Starting a whole length into a fall of 0.3 lengths has it finished from the first frame:
        // for a 2 s state, 2 / 0.6 is clamped to 1.
        FallOver(p, t + length, length * 0.3f);
        return p;
    }
    if (action == FigureAction::GetUp) {
        // Back on the feet after the rebirth: from lying to standing.
        FallOver(p, 1.f, 1.f);
        float up = Smooth(t / length);
        FigurePose lying = p;
        // The reset drops the lying angles of legs and head; only lean, lift and arms are blended
        // out. The sine spreads the arms while rising: halfway they are at 1.2 * 0.5 + 0.6 = 1.2.
        p = FigurePose{};
        p.BodyLean = lying.BodyLean * (1.f - up);
        p.BodyLift = lying.BodyLift * (1.f - up);
        p.ArmRaiseL = p.ArmRaiseR = lying.ArmRaiseL * (1.f - up) + 0.6f * std::sin(up * Pi);
        return p;
    }
    if (action == FigureAction::Reach) {
        // Reach out with both hands, hold, and draw back.
        float u = t / length;
        // Between 0.35 and 0.7 the second Smooth gets a negative value and returns 0, which holds
        // the reach at 1. A 2 s state is fully out at 0.7 s, draws back from 1.4 s and is at rest
        // from 2 s on.
        float reach = u < 0.35f ? Smooth(u / 0.35f) : 1.f - Smooth((u - 0.7f) / 0.3f);
        p.ArmSwingL = p.ArmSwingR = 1.45f * reach;
        p.ArmRaiseL = p.ArmRaiseR = 0.15f * reach;
        p.BodyLean = 0.28f * reach;
        p.LegSwingL = 0.35f * reach;
        p.LegSwingR = -0.25f * reach;
        p.HeadNod = -0.15f * reach;
        return p;
    }
    if (action == FigureAction::Dance) {
        float w = 2.f * Pi * 1.1f;  // about two beats a second
        float beat = std::sin(t * w);
        p.BodyTurn = 0.55f * beat;
        p.BodyTilt = 0.12f * std::sin(t * w * 0.5f);
        p.BodyLift = 0.07f * std::abs(std::sin(t * w));
        p.ArmRaiseL = 2.3f + 0.35f * beat;
        p.ArmRaiseR = 2.3f - 0.35f * beat;
        p.ArmSwingL = 0.3f * std::cos(t * w);
        p.ArmSwingR = -0.3f * std::cos(t * w);
        // Cutting off the negative half of the beat makes the legs take turns.
        p.LegSwingL = 0.3f * std::max(beat, 0.f);
        p.LegSwingR = 0.3f * std::max(-beat, 0.f);
        p.HeadTilt = 0.2f * beat;
        return p;
    }
    if (action == FigureAction::Cheer) {
        float hop = std::abs(std::sin(t * Pi * 2.2f));
        p.BodyLift = 0.22f * hop;
        p.BodySquash = 1.f + 0.05f * (hop - 0.5f);
        p.ArmRaiseL = p.ArmRaiseR = 2.5f + 0.3f * std::sin(t * 14.f);
        p.LegSwingL = 0.25f * hop;
        p.LegSwingR = 0.25f * hop;
        p.HeadNod = -0.2f;
        return p;
    }
    if (action == FigureAction::Sob) {
        // Head down, hands at the face, sobbing.
        float sob = std::sin(t * 17.f);
        p.HeadNod = 0.45f + 0.04f * sob;
        p.ArmSwingL = p.ArmSwingR = 2.2f;
        p.ArmRaiseL = p.ArmRaiseR = -0.35f;
        p.BodyLean = 0.12f;
        p.BodyTilt = 0.03f * sob;
        p.BodySquash = 1.f + 0.02f * sob;
        return p;
    }
    // Tested after the actions above, so only standing, walking and running give way to the jump
    // pose.
    if (m.Airborne) {
        p.ArmRaiseL = p.ArmRaiseR = 1.3f;
        p.LegSwingL = 0.55f;
        p.LegSwingR = -0.2f;
        p.HeadNod = -0.1f;
        return p;
    }
    bool runState = action == FigureAction::RunInPlace;
    bool walkState = action == FigureAction::WalkInPlace;
    if (m.Speed > MovingSpeed) {
        // At 2 m/s the amount is 0.4. Below 1.5 m/s it stays at 0.3 so that slow steps still show,
        // and from 5 m/s it is full.
        float amount = std::clamp(m.Speed / 5.f, 0.3f, 1.f);
        Gait(p, m.GaitPhase, amount, runState || m.Speed >= RunSpeed);
        return p;
    }
    if (runState || walkState) {
        // Figures that run or walk on the spot (display figures, waiting monsters).
        Gait(p, t * (runState ? 11.f : 6.5f), runState ? 0.9f : 0.5f, runState);
        return p;
    }
    Breathe(p, t);
    return p;
}

}  // namespace engine
