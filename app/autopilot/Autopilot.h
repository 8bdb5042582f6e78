#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "framework/MonoBase.h"
#include "game/LevelConfig.h"
#include "app/autopilot/AutopilotResult.h"
#include "app/autopilot/AutopilotRoute.h"
#include "app/autopilot/PopupPilot.h"
#include "app/autopilot/RuleTactics.h"
#include "app/autopilot/ThreatMap.h"

class P_Controller;
class ScriptedPlayerInput;

// Plays the match of its scene the way a person would, through the player's input: taps play,
// then seeks, collects or hides by the row's rule, and answers the end-of-match popups by
// pressing their buttons until the results popup reloads the scene.
class Autopilot : public MonoBase {
public:
    float TapDelay = 0.5f;         // seconds after the scene starts before tapping play
    float MaxWaitForMatch = 90.f;  // seconds of game time for the choice to bring the player in
    float ExtraMatchTime = 90.f;   // seconds past the row's clock before a match counts as stalled
    float MaxWaitForPopup = 15.f;  // seconds after a win or death before a missing popup counts as stalled
    PopupAnswers Answers;
    // Kept up to date every frame: the button that ends a match also ends this object.
    std::shared_ptr<AutopilotResult> Report;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool IsMatchStarted() const { return _isMatchStarted; }
    // The clock ran out in a scene without a time-up popup: the match is lost.
    void NotifyTimeUp() {
        _isTimeUp = true;
        _lossCause = "clock";
    }
    // The outcome is known (won, or lost for good), or the match stalled.
    bool IsFinished() const { return _isFinished; }
    // Something never happened that should have; the run cannot go on.
    bool IsStalled() const { return !_stallReason.empty(); }
    const std::string& StallReason() const { return _stallReason; }
    // The match so far, with what the popups' answers paid.
    AutopilotResult Result() const;
    const std::shared_ptr<ScriptedPlayerInput>& Input() const { return _input; }

private:
    void Play();
    void DriveChoice(float now);
    void BeginMatch(P_Controller* player, float now);
    void CheckOutcome(P_Controller* player, float now);
    void Finish(bool win, float now);
    void Stall(const std::string& reason);
    // Popups and death: true while the autopilot only waits.
    bool WaitForPopups(P_Controller* player, float now);
    void Unstick(P_Controller* player, float now);
    void LogCatch(P_Controller* player) const;

    ThreatMap _threats;
    std::shared_ptr<ScriptedPlayerInput> _input;
    AutopilotRoute _route;
    std::unique_ptr<RuleTactics> _tactics;  // made once the input exists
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
    std::string _lossCause;      // what last put the match in danger of being lost
    bool _isDown = false;        // dead, waiting for the lose popup's answer
    float _waitingSince = -1.f;  // won or dead with no popup on screen yet
    float _pausedSeconds = 0.f;  // game time spent dead or under a popup
    PopupPilot _popups;
    std::string _stallReason;
    float _nextThink = 0.f;
    float _detourUntil = -1.f;
    float _stuckCheckAt = 0.f;
    engine::Vector3 _stuckCheckPosition{0.f};
};
