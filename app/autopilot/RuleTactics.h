#pragma once
#include "engine/core/Ref.h"

#include <vector>

#include "engine/core/Math.h"
#include "game/GameEnum.h"

class AutopilotRoute;
class P_Controller;
class ScriptedPlayerInput;
class ThreatMap;

// What the player does next by the row's rule: seek the babies, collect the items, or hide
// from the seekers, keeping clear of the threats of this tick and running when they come.
class BotBaby;

class RuleTactics {
public:
    RuleTactics(const ThreatMap& threats, AutopilotRoute& route, ScriptedPlayerInput& input)
        : _threats(threats), _route(route), _input(input) {}

    void Play(GameEnum::LevelType rule, P_Controller* player, float now);

private:
    // Running from danger first, on the rows where the rule's play does not see to it itself.
    bool AvoidMonsters(GameEnum::LevelType rule, P_Controller* player, float now);
    void PlayFindBaby(P_Controller* player, float now);
    void PlayCollect(P_Controller* player, float now);
    void PlayBabyHide(P_Controller* player, float now);
    void Flee(P_Controller* player, float now);

    // The first way to a goal that no seeker watches is taken; the first watched one is kept.
    struct WatchedWay {
        std::vector<engine::Vector3> Route;
        engine::Vector3 Goal{0.f};
    };
    bool TakeUnwatched(const engine::Vector3& goal, std::vector<engine::Vector3>& route, WatchedWay& watched, float now);
    // No unwatched way: the watched one, else wait, stepping aside when something comes.
    void TakeWatchedOrWait(P_Controller* player, const engine::Vector3& me, const WatchedWay& watched, float now);

    // The last escape and the walkers as they stood when it was planned: while they keep about
    // to the same places, the way out stays and is not planned again.
    struct Escape {
        engine::Vector3 Goal{0.f};
        std::vector<engine::Vector3> Walkers;
        std::vector<bool> Hunting;
        float PlannedAt = -1000.f;
    };
    bool IsEscapeCurrent(const engine::Vector3& me, float now) const;
    Escape _escape;

    const ThreatMap& _threats;
    AutopilotRoute& _route;
    ScriptedPlayerInput& _input;
    float _cardboardAt = -1000.f;
    float _spotChosenAt = -1000.f;
    float _nextButton = 0.f;
    float _fleeUntil = -1.f;
    // A seeker knows only the hiders it has come upon, as a person does; until then it goes round
    // the level's hiding places.
    std::vector<engine::Ref<BotBaby>> _spotted;
    std::vector<engine::Vector3> _searched;  // hiding places already looked at
    bool IsSpotted(const BotBaby* bot) const;
    void LookAround(const engine::Vector3& me);
    bool IsSearched(const engine::Vector3& place) const;
    bool SearchNext(const engine::Vector3& me, float now);
};
