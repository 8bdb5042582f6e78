/*
 * Plays the footstep sound when the player's walker lands or jumps, and on FootStep calls while it
 * moves. The walker is looked up through P_Controller, so without a player at Start the landing
 * and jump sounds are not hooked up.
 */
#include "game/player/P_FootStep.h"

#include "game/player/P_Controller.h"
#include "framework/SoundUtils.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_FootStep);

namespace {
engine::KinematicWalker* PlayerWalker() {
    if (!P_Controller::HasInstance()) return nullptr;
    return P_Controller::Instance()->Character.Get();
}
}  // namespace

void P_FootStep::Start() {
    engine::KinematicWalker* walker = PlayerWalker();
    if (!walker) return;
    // Chain to whatever was subscribed before us.
    auto landed = walker->OnLanded;
    // Captures the earlier handler by value and not this component, so the hook does not depend on
    // the component's lifetime.
    walker->OnLanded = [landed] {
        if (landed) landed();
        SoundUtils::FootStep();
    };
    auto jumped = walker->OnJumped;
    walker->OnJumped = [jumped] {
        if (jumped) jumped();
        SoundUtils::FootStep();
    };
}

void P_FootStep::FootStep() {
    engine::KinematicWalker* walker = PlayerWalker();
    // Stays silent at 0.1 or slower, so a standing character makes no steps.
    if (walker && engine::Vec::Magnitude(walker->Velocity()) > 0.1f) SoundUtils::FootStep();
}
