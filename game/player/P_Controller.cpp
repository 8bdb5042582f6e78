/*
 * Runs the player's character: it turns input into walking, turning, jumping and closet use, and
 * handles death, rebirth and relocation. Awake settles the input source, Start applies look
 * factors, name and speed, Update feeds the walker and camera, and LateUpdate closes the input
 * frame. Death and Reborn work as a pair around _isDeath, the checkpoint and the walker's speed
 * limit, and announce themselves through P_Callback. The speed limit lives in the walker, while
 * CurrentSpeed and CardboardSpeed hold the values to return to.
 */
#include "game/player/P_Controller.h"

#include <cmath>

#include "data/GameModels.h"
#include "engine/core/Time.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/PoolUtils.h"
#include "framework/SoundUtils.h"
#include "game/PoolConstants.h"
#include "game/match/Mission.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/LocomotionAnimDriver.h"
#include "game/player/P_Animation.h"
#include "game/player/P_Body.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Closet.h"
#include "game/player/P_GPS.h"
#include "game/player/P_Invisible.h"
#include "game/player/P_Magnet.h"
#include "game/player/P_Navigate.h"
#include "game/player/P_Speed.h"
#include "game/player/PlayerInput.h"
#include "game/player/ThirdPersonCamera.h"
#include "ui/hud/UI_ChatBubble.h"
#include "ui/hud/UI_Name.h"

REGISTER_COMPONENT(P_Controller, [](auto& f) {
    f.Field("CharacterType", &P_Controller::CharacterType);
    f.Field("ControllerType", &P_Controller::ControllerType);
    f.Field("PitchSensitive", &P_Controller::PitchSensitive);
    f.Field("YawSensitive", &P_Controller::YawSensitive);
    f.Field("CameraPlayer", &P_Controller::CameraPlayer);
    f.Field("Character", &P_Controller::Character);
    f.Field("CharacterMovement", &P_Controller::CharacterMovement);
    f.Field("CharacterCamera", &P_Controller::CharacterCamera);
    f.Field("CharacterBody", &P_Controller::CharacterBody);
    f.Field("CharacterCatchItem", &P_Controller::CharacterCatchItem);
    f.Field("CharacterBoosterMagnet", &P_Controller::CharacterBoosterMagnet);
    f.Field("CharacterBoosterSpeed", &P_Controller::CharacterBoosterSpeed);
    f.Field("CharacterBoosterInvisible", &P_Controller::CharacterBoosterInvisible);
    f.Field("CharacterBoosterGPS", &P_Controller::CharacterBoosterGPS);
    f.Field("CharacterNavigateItem", &P_Controller::CharacterNavigateItem);
    f.Field("CharacterAnimation", &P_Controller::CharacterAnimation);
    f.Field("CharacterCloset", &P_Controller::CharacterCloset);
    f.Field("CharacterAnimDriver", &P_Controller::CharacterAnimDriver);
    f.Field("CurrentSpeed", &P_Controller::CurrentSpeed);
    f.Field("CardboardSpeed", &P_Controller::CardboardSpeed);
    f.Field("TimeReborn", &P_Controller::TimeReborn);
    f.Field("ShieldReborn", &P_Controller::ShieldReborn);
    f.Field("EffectReborn", &P_Controller::EffectReborn);
    f.Field("Name", &P_Controller::Name);
    f.Field("ChatBubble", &P_Controller::ChatBubble);
    f.Field("TargetPoint", &P_Controller::TargetPoint);
    f.Field("CameraWin", &P_Controller::CameraWin);
});

namespace {
constexpr float JumpSpeed = 7.f;
constexpr float TurnSharpness = 15.f;  // how quickly the body faces its walking direction, per second
}  // namespace

bool P_Controller::IsRebornTime() const {
    engine::GameObject* shield = ShieldReborn.Get();
    return shield && shield->ActiveSelf();
}

void P_Controller::Awake() {
    MonoBase::Awake();
    // An input given through SetInput before Awake is kept.
    if (!_input) {
        if (InputFactory) _input = InputFactory();
        // Also reached when the factory returns null, so the character still gets device input.
        if (!_input) {
            // Replaces the template's mode before the device is built; factory input leaves
            // ControllerType alone.
            if (ChosenMode) ControllerType = *ChosenMode;
            _input = std::make_shared<DevicePlayerInput>(ControllerType);
        }
    }
}

void P_Controller::Start() {
    _currentPitch = PitchSensitive;
    _currentYaw = YawSensitive;
    // Input of another kind, such as one from the factory, has no mode or look factors to set.
    if (auto* device = dynamic_cast<DevicePlayerInput*>(_input.get())) {
        device->SetMode(ControllerType);
        device->SetLookFactors(_currentPitch, _currentYaw);
    }
    if (UI_Name* label = Name.Get()) label->SetName(GameModels::GetData().PlayerName.value_or(""));
    ChangeSpeed(CurrentSpeed);
}

void P_Controller::Update() {
    ApplyInput();
}

void P_Controller::Death(std::string_view cause) {
    // Refuses a second catch while dead and during the protection after a rebirth.
    if (_isDeath || _isRebornTime) return;
    // Nothing catches anyone while the match stands still (pause popup, intro card, ad).
    if (Mission::IsMatchFrozen()) return;
    // Seekers keep walking through a hide-and-seek win; a late catch must not open the lose
    // offer over the results.
    if (Mission::HasInstance() && Mission::Instance()->IsWin()) return;
    SoundUtils::Death();
    SoundUtils::BabyCry();
    // Set before the callbacks below, so a nested Death call returns at once.
    _isDeath = true;
    // Copied into an owned string, since the view's text may not outlive the call.
    _lastCatchCause = cause;
    // The checkpoint becomes the character's own transform, so Reborn restores the player where it
    // fell unless SetCheckPoint or SetPosition names another place in between.
    _currentCheckPoint.Reset(trans);
    if (P_Body* body = CharacterBody.Get()) body->ChangeBody(GameEnum::BodyType::Body);
    // Must follow ChangeBody, which puts the limit back to CurrentSpeed.
    ChangeSpeed(0.f);
    if (P_Animation* anim = CharacterAnimation.Get()) anim->PlayTrigger(GameEnum::AnimationType::Die);
    if (engine::KinematicWalker* walker = Character.Get()) walker->SetVelocity(engine::Vector3(0.f));
    PoolUtils::Spawn(PoolConstants::Catch, trans->Position(), engine::Quat::Identity, 1.f);
    if (P_Animation* anim = CharacterAnimation.Get()) anim->PlayTrigger(GameEnum::AnimationType::Die);
    P_Callback::Instance()->PlayerDeathCallback.Invoke();
}

void P_Controller::Reborn() {
    // Raised before _isDeath is cleared, so there is no moment at which Death would be accepted.
    _isRebornTime = true;
    _isDeath = false;
    SetPosition(_currentCheckPoint ? _currentCheckPoint.Get() : trans);
    // Death left the limit at 0; without this the character could not walk.
    ChangeSpeed(CurrentSpeed);
    if (engine::GameObject* shield = ShieldReborn.Get()) shield->SetActive(true);
    // A rebirth during an earlier protection gets the full TimeReborn, as the old timer can no
    // longer end it early.
    StopCoroutine("RebornRoutine");
    StartCoroutine("RebornRoutine", RebornRoutine());
    if (P_Animation* anim = CharacterAnimation.Get()) anim->PlayAnimation(GameEnum::AnimationType::Grounded);
    // No particle system: playing the effect is showing it.
    if (engine::GameObject* effect = EffectReborn.Get()) effect->SetActive(true);
    P_Callback::Instance()->PlayerRebornCallback.Invoke();
}

void P_Controller::ShowName(bool status) {
    if (UI_Name* label = Name.Get()) label->gameObject()->SetActive(status);
}

void P_Controller::VictoryDance() {
    if (P_Animation* anim = CharacterAnimation.Get()) anim->PlayTrigger(GameEnum::AnimationType::Dance);
}

void P_Controller::SetPosition(engine::Transform* t) {
    if (!t) return;
    // Copy first: t may be our own transform (rebirth where the character died).
    const engine::Vector3 position = t->Position();
    const engine::Quaternion rotation = t->Rotation();
    trans->SetPosition(position);
    trans->SetRotation(rotation);
    // Drops the speed from before the move, so the character does not carry it into the new place.
    if (engine::KinematicWalker* walker = Character.Get()) walker->SetVelocity(engine::Vector3(0.f));
    engine::Physics::SyncTransforms();
    // The target also becomes the checkpoint. The reference is to the transform, not a copy of its
    // position, so it follows that object if it moves.
    SetCheckPoint(t);
}

void P_Controller::SetPositionByTween(engine::Transform* t, std::function<void()> callback) {
    if (!t) return;
    // Ends running tweens on this transform first, so that they do not compete with the new move
    // and turn.
    engine::Tweens::Kill(trans);
    engine::Tweens::LocalRotate(trans, engine::Vector3(0.f, 90.f, 0.f), 0.5f);
    // The destination is read once here, so the character does not follow t if it moves during the
    // half second. Unlike SetPosition, this leaves the checkpoint as it was.
    engine::Tweens::Move(trans, t->Position(), 0.5f).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void P_Controller::SetCheckPoint(engine::Transform* p) {
    _currentCheckPoint.Reset(p);
}

void P_Controller::InSafeZone(bool isSafeZone) {
    _isInSafeZone = isSafeZone;
}

void P_Controller::SetBeginRotation(float beginYaw) {
    if (ThirdPersonCamera* cam = CharacterCamera.Get()) cam->SetYaw(beginYaw);
}

// Changes just the walker's current limit; CurrentSpeed and CardboardSpeed stay, which is what
// lets Death set 0 and Reborn undo it.
void P_Controller::ChangeSpeed(float speed) {
    if (engine::KinematicWalker* walker = Character.Get()) walker->MaxSpeed = speed;
}

void P_Controller::CardBoardSpeed() {
    ChangeSpeed(CardboardSpeed);
}

void P_Controller::ResetToCurrentSpeed() {
    ChangeSpeed(CurrentSpeed);
}

void P_Controller::BoosterSpeed() {
    // Scales the stored speeds themselves, so the gain survives later body changes and rebirths.
    // From 5 and 4 they become 7.5 and 6, and a second call multiplies again, to 11.25 and 9.
    CurrentSpeed *= 1.5f;
    CardboardSpeed *= 1.5f;
    ChangeSpeed(CurrentSpeed);
}

void P_Controller::SetInput(std::shared_ptr<PlayerInput> input) {
    _input = std::move(input);
    // Passing null returns control to the device.
    if (!_input) _input = std::make_shared<DevicePlayerInput>(ControllerType);
    if (auto* device = dynamic_cast<DevicePlayerInput*>(_input.get())) {
        device->SetMode(ControllerType);
        // Before Start these factors are still 0; Start sets them again from the configured
        // values.
        device->SetLookFactors(_currentPitch, _currentYaw);
    }
}

// The controller keeps ownership, and a later SetInput may destroy the object, so callers should
// not store this pointer.
PlayerInput* P_Controller::GetInput() const {
    return _input.get();
}

void P_Controller::ApplyInput() {
    PlayerInput* input = _input.get();
    engine::KinematicWalker* walker = Character.Get();
    if (!input || !walker) return;
    // A frozen match takes no steps, turns or jumps; they would all land at once on resume.
    if (Mission::IsMatchFrozen()) {
        // Clears the last request, which would otherwise stay in the walker while the match is
        // frozen.
        walker->SetDesiredVelocity(engine::Vector3(0.f));
        return;
    }

    engine::Vector3 move = input->MoveDirection(CameraPlayer.Get(), trans);
    // Keeps steering level, so a tilted camera neither slows the walk nor tips the body.
    move.y = 0.f;
    const float length = engine::Vec::Magnitude(move);
    // Shortens only long input: (3, 0, 4) becomes (0.6, 0, 0.8), while a half-pushed stick of
    // length 0.5 still walks at half speed.
    if (length > 1.f) move /= length;
    // Zero movement also skips the turn below, so a dead character keeps its facing while the
    // camera can still look around.
    if (_isDeath) move = engine::Vector3(0.f);
    walker->SetDesiredVelocity(move * walker->MaxSpeed);
    // A near-zero vector has no usable direction to face, so the last rotation is kept.
    if (engine::Vec::Magnitude(move) > 1e-3f) {
        const engine::Quaternion facing = engine::Quat::LookRotation(engine::Vec::Normalized(move));
        // The exponential makes turning independent of frame rate: one step of 1/30 s covers about
        // 39% of the remaining angle, the same as two steps of 1/60 s at about 22% each.
        const float t = 1.f - std::exp(-TurnSharpness * engine::Time::DeltaTime());
        trans->SetRotation(glm::slerp(trans->Rotation(), facing, t));
    }

    if (ThirdPersonCamera* cam = CharacterCamera.Get()) cam->AddLook(input->Look());
    if (IsMobile()) MovingCallback.Invoke(input->IsMoving());

    if (!_isDeath) {
        if (input->GetButtonDown(PlayerInput::ButtonJump)) walker->Jump(JumpSpeed);
        if (input->GetButtonDown(PlayerInput::ButtonCloset)) UseCloset();
    }
}

void P_Controller::LateUpdate() {
    // After every Update of the frame has seen this frame's presses (the buttons read them too).
    if (_input) _input->EndFrame();
}

void P_Controller::UseCloset() {
    // Same choice as the closet button.
    P_Closet* closet = CharacterCloset.Get();
    if (!closet) return;
    // A seeker searches the closet and never hides in it; otherwise the same press enters or
    // leaves.
    if (closet->IsAdult) closet->TargetClosetOut();
    else if (closet->IsInCloset()) closet->OnOutCloset();
    else closet->OnInHideCloset();
}

engine::Routine P_Controller::RebornRoutine() {
    // Death stays refused until this wait ends; the shield and effect are hidden at the same
    // moment.
    co_await engine::WaitForSeconds{TimeReborn};
    _isRebornTime = false;
    if (engine::GameObject* shield = ShieldReborn.Get()) shield->SetActive(false);
    if (engine::GameObject* effect = EffectReborn.Get()) effect->SetActive(false);
}
