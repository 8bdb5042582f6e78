#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "framework/MonoBase.h"
#include "game/LevelConfig.h"
#include "game/autopilot/AutopilotResult.h"
#include "game/autopilot/AutopilotRoute.h"

class P_Controller;
class ScriptedPlayerInput;

// Plays the match of its scene the way a person would, through the player's input: taps play,
// then seeks, collects or hides by the row's rule, until the match is won or lost.
class Autopilot : public MonoBase {
public:
    float TapDelay = 0.5f;  // seconds after the scene starts before tapping play
    float MaxWaitForMatch = 90.f;  // seconds of game time for the choice to bring the player in
    float ExtraMatchTime = 90.f;  // seconds past the row's clock before a match counts as stalled

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The time-up popup's show request: the autopilot declines the offer, which ends the match lost.
    void NotifyTimeUp() { _isTimeUp = true; }
    bool IsMatchStarted() const { return _isMatchStarted; }
    bool IsFinished() const { return _isFinished; }
    // Seconds of game time since the match ended (0 while it runs).
    float SecondsSinceFinish() const;
    const AutopilotResult& Result() const { return _result; }
    const std::shared_ptr<ScriptedPlayerInput>& Input() const { return _input; }

private:
    void DriveChoice(float now);
    void BeginMatch(P_Controller* player, float now);
    void CheckOutcome(P_Controller* player, float now);
    void Finish(bool win, float now, bool stalled = false);
    void PlayFindBaby(P_Controller* player, float now);
    void PlayCollect(P_Controller* player, float now);
    void PlayBabyHide(P_Controller* player, float now);
    bool AvoidMonsters(P_Controller* player, float now);
    void Unstick(P_Controller* player, float now);
    engine::Vector3 FleePoint(const engine::Vector3& me, const std::vector<engine::Vector3>& threats) const;
    std::vector<engine::Vector3> SeekerPositions() const;

    std::shared_ptr<ScriptedPlayerInput> _input;
    AutopilotRoute _route;
    LevelConfig _config;
    AutopilotResult _result;
    float _sceneStart = 0.f;
    float _matchStart = 0.f;
    float _finishedAt = 0.f;
    float _tapTime = -1.f;
    bool _isTapped = false;
    bool _isRoleLeft = false;
    bool _isMatchStarted = false;
    bool _isFinished = false;
    bool _isTimeUp = false;
    float _nextThink = 0.f;
    float _nextButton = 0.f;
    float _fleeUntil = -1.f;
    float _detourUntil = -1.f;
    float _stuckCheckAt = 0.f;
    engine::Vector3 _stuckCheckPosition{0.f};
};
