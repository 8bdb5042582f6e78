#pragma once
#include <string>
#include <string_view>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameAction.h"
#include "game/GameEnum.h"

namespace engine {
class KinematicWalker;
}  // namespace engine

class LocomotionAnimDriver;
class P_Animation;
class P_Body;
class P_Catch;
class P_Closet;
class P_GPS;
class P_Invisible;
class P_Magnet;
class P_Navigate;
class P_Speed;
class PlayerInput;
class ThirdPersonCamera;
class NameLabel;
class SpeechBubble;

// The player's character: speeds, death and rebirth, checkpoint and safe-zone state, and the links to its parts.
class P_Controller : public SingletonGame<P_Controller> {
public:
    GameEnum::CharacterType CharacterType = GameEnum::CharacterType::Baby;
    GameEnum::ControllerType ControllerType = GameEnum::ControllerType::Keyboard;
    float PitchSensitive = 1.f;  // stick look factor, horizontal axis
    float YawSensitive = 1.f;    // stick look factor, vertical axis
    engine::Ref<engine::Transform> CameraPlayer;
    engine::Ref<engine::KinematicWalker> Character;
    engine::Ref<engine::KinematicWalker> CharacterMovement;  // source of the current velocity
    engine::Ref<ThirdPersonCamera> CharacterCamera;
    engine::Ref<P_Body> CharacterBody;
    engine::Ref<P_Catch> CharacterCatchItem;
    engine::Ref<P_Magnet> CharacterBoosterMagnet;
    engine::Ref<P_Speed> CharacterBoosterSpeed;
    engine::Ref<P_Invisible> CharacterBoosterInvisible;
    engine::Ref<P_GPS> CharacterBoosterGPS;
    engine::Ref<P_Navigate> CharacterNavigateItem;
    engine::Ref<P_Animation> CharacterAnimation;
    engine::Ref<P_Closet> CharacterCloset;
    engine::Ref<LocomotionAnimDriver> CharacterAnimDriver;
    float CurrentSpeed = 5.f;    // maximum walking speed, normal form
    float CardboardSpeed = 4.f;  // maximum walking speed as a cardboard box
    float TimeReborn = 3.f;      // seconds of protection after a rebirth
    engine::Ref<engine::GameObject> ShieldReborn;
    engine::Ref<engine::GameObject> EffectReborn;
    engine::Ref<NameLabel> Name;
    engine::Ref<SpeechBubble> ChatBubble;
    engine::Ref<engine::Transform> TargetPoint;                                // where magnetised items fly to
    engine::Ref<engine::Transform> CameraWin;                                  // anchor of the win camera
    GameAction<bool> MovingCallback;                                           // Mobile mode: whether the stick is off centre, every frame
    static inline std::function<std::shared_ptr<PlayerInput>()> InputFactory;  // when set, new characters take their input from it (autopilot)
    // The mode picked by flag or setting; characters on device input take it over their template's.
    static inline std::optional<GameEnum::ControllerType> ChosenMode;

    bool IsDeath() const { return _isDeath; }
    float CurrentPitch() const { return _currentPitch; }
    float CurrentYaw() const { return _currentYaw; }
    engine::Transform* CurrentCheckPoint() const { return _currentCheckPoint.Get(); }
    bool IsInSafeZone() const { return _isInSafeZone; }
    bool IsMobile() const { return ControllerType == GameEnum::ControllerType::Mobile; }
    bool IsKeyboard() const { return ControllerType == GameEnum::ControllerType::Keyboard; }
    bool IsBlueStack() const { return ControllerType == GameEnum::ControllerType::BlueStack; }
    bool IsRebornTime() const;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // `cause` says what caught the player ("seeker", "monster", "trap"), for reports.
    void Death(std::string_view cause = {});
    const std::string& LastCatchCause() const { return _lastCatchCause; }
    void ShowName(bool status);
    void Reborn();
    void VictoryDance();
    void SetPosition(engine::Transform* t);
    void SetPositionByTween(engine::Transform* t, std::function<void()> callback);
    void SetCheckPoint(engine::Transform* p);
    void InSafeZone(bool isSafeZone);
    void SetBeginRotation(float beginYaw);
    void ChangeSpeed(float speed);
    void CardBoardSpeed();
    void ResetToCurrentSpeed();
    void BoosterSpeed();
    void SetInput(std::shared_ptr<PlayerInput> input);
    PlayerInput* GetInput() const;

private:
    void ApplyInput();
    void UseCloset();
    engine::Routine RebornRoutine();

    bool _isDeath = false;
    std::string _lastCatchCause;
    float _currentPitch = 0.f;
    float _currentYaw = 0.f;
    engine::Ref<engine::Transform> _currentCheckPoint;
    bool _isInSafeZone = false;
    bool _isRebornTime = false;
    std::shared_ptr<PlayerInput> _input;
};
