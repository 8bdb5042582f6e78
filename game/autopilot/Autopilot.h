#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/MonoBase.h"
#include "game/LevelConfig.h"
#include "game/autopilot/AutopilotResult.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/autopilot/PopupPilot.h"

class P_Controller;
class ScriptedPlayerInput;

namespace engine {
class Collider;
}  // namespace engine

// Plays the match of its scene the way a person would, through the player's input: taps play,
// then seeks, collects or hides by the row's rule, and answers the end-of-match popups by
// pressing their buttons until the results popup reloads the scene.
class Autopilot : public MonoBase {
public:
    float TapDelay = 0.5f;  // seconds after the scene starts before tapping play
    float MaxWaitForMatch = 90.f;  // seconds of game time for the choice to bring the player in
    float ExtraMatchTime = 90.f;  // seconds past the row's clock before a match counts as stalled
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
    void NotifyTimeUp() { _isTimeUp = true; }
    // The outcome is known (won, or lost for good), or the match stalled.
    bool IsFinished() const { return _isFinished; }
    // Something never happened that should have; the run cannot go on.
    bool IsStalled() const { return !_stallReason.empty(); }
    const std::string& StallReason() const { return _stallReason; }
    // Seconds of game time since the match ended (0 while it runs).
    float SecondsSinceFinish() const;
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
    void PlayFindBaby(P_Controller* player, float now);
    void PlayCollect(P_Controller* player, float now);
    void PlayBabyHide(P_Controller* player, float now);
    // Something that kills on contact: a seeking adult, a monster, a trap.
    struct Threat {
        std::string Name;
        engine::Vector3 Position{0.f};
        engine::Vector3 Velocity{0.f};
        float Reach = 1.5f;  // centre distance at which the player is caught, with a margin
        float Alert = 3.f;  // closer than this, and coming, the player gets away first
        float Speed = 0.f;  // top speed when it runs after the player
        bool IsHunting = false;  // after the player right now
        bool IsSeeker = false;  // hunts what it sees
        engine::Vector3 Forward{0.f, 0.f, 1.f};
        float SightRange = 0.f;
        float SightCosine = 1.f;  // of half its field of view
        const engine::Collider* Area = nullptr;  // a fixed trigger: distance is to its box
    };
    void GatherThreats(P_Controller* player);
    // How far the player stays clear of every threat walking `route` (negative: it gets caught).
    float RouteSlack(const std::vector<engine::Vector3>& route, float horizonSeconds, bool skipHunting = false) const;
    // The same for the fixed threats alone (traps and the like), over the whole route.
    float StaticSlack(const std::vector<engine::Vector3>& route) const;
    float Clearance(const Threat& threat, const engine::Vector3& at, float seconds) const;
    // Plans a route to `goal` that keeps clear of the threats, around them when the direct one
    // does not; false when there is none.
    bool SafeRoute(const engine::Vector3& me, const engine::Vector3& goal, std::vector<engine::Vector3>& route) const;
    bool IsThreatened(const engine::Vector3& me) const;
    // Walking `route` passes in front of a seeker's eyes, close enough to be seen.
    bool IsSeenOn(const std::vector<engine::Vector3>& route) const;
    bool AvoidMonsters(P_Controller* player, float now);
    void Flee(P_Controller* player, float now);
    void Unstick(P_Controller* player, float now);
    void LogCatch(P_Controller* player) const;

    std::vector<Threat> _threats;
    float _speed = 5.f;
    float _cardboardAt = -1000.f;
    float _spotChosenAt = -1000.f;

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
    bool _isDown = false;  // dead, waiting for the lose popup's answer
    float _waitingSince = -1.f;  // won or dead with no popup on screen yet
    float _pausedSeconds = 0.f;  // game time spent dead or under a popup
    PopupPilot _popups;
    std::string _stallReason;
    float _nextThink = 0.f;
    float _nextButton = 0.f;
    float _fleeUntil = -1.f;
    float _detourUntil = -1.f;
    float _stuckCheckAt = 0.f;
    engine::Vector3 _stuckCheckPosition{0.f};
};
