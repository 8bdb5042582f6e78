#pragma once
#include "engine/render/FigureRig.h"

namespace engine {

// What a figure is doing this frame, as the poser reads it from the animator (through the
// figure's rig) and the motion.
struct FigureMotion {
    FigureAction Action = FigureAction::Stand;  // of the animator's current state on layer 0
    float StateTime = 0;                        // seconds since the state was entered
    float StateLength = 1;                      // seconds
    float Speed = 0;                            // measured ground speed, metres per second
    float GaitPhase = 0;                        // radians; advances with the distance walked
    bool Airborne = false;
};

// Joint angles of a figure built from primitives, in radians. Limbs hang from their tops (arms
// from the shoulder, legs from the hip); the head turns about its base; the body about the feet.
struct FigurePose {
    float ArmSwingL = 0, ArmSwingR = 0;             // forward swing (positive: hand toward the facing)
    float ArmRaiseL = 0, ArmRaiseR = 0;             // sideways raise (positive: outward)
    float LegSwingL = 0, LegSwingR = 0;             // forward swing
    float HeadNod = 0, HeadTurn = 0, HeadTilt = 0;  // nod positive: looks down
    float BodyLean = 0;                             // positive: leans forward; -pi/2 lies on the back
    float BodyTilt = 0;                             // sideways
    float BodyTurn = 0;                             // about the vertical
    float BodyLift = 0;                             // metres up
    float BodySquash = 1;                           // vertical scale of the body

    // Walking and running speed above which the gait shows (slower is standing).
    static constexpr float MovingSpeed = 0.15f;
    static constexpr float RunSpeed = 3.f;
    // Radians of gait phase per metre walked (about one stride per 1.3 m).
    static constexpr float PhasePerMetre = 4.8f;

    static FigurePose For(const FigureMotion& motion);
};

}  // namespace engine
