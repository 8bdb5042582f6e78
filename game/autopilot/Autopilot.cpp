/*
 * Plays one match through a scripted input that the character, the route and the tactics share.
 * Each frame Update runs Play and then publishes the result. Play is a chain of gates: a stall
 * ends everything, popups come next, then the start of the match, then the outcome, and only a
 * live match reaches threat gathering, tactics and route following. The flags for started, down
 * and finished, together with the stall reason, carry the state from one frame to the next, so the
 * order of the gates matters.
 */
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameEnum.h"
#include "game/LevelModels.h"
#include "game/autopilot/GroundPlane.h"
#include "game/bots/BotBaby.h"
#include "game/match/GameManager.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "game/player/PlayerInput.h"
#include "game/player/ScriptedPlayerInput.h"
#include "game/world/ItemBase.h"
#include "ui/choose/PopupChooseYourRole.h"
#include "ui/choose/UI_ButtonTapToPlay.h"

REGISTER_COMPONENT(Autopilot, [](auto& f) {
    f.Field("TapDelay", &Autopilot::TapDelay);
    f.Field("MaxWaitForMatch", &Autopilot::MaxWaitForMatch);
    f.Field("ExtraMatchTime", &Autopilot::ExtraMatchTime);
});

namespace {

// Threats and tactics are refreshed at this pace, about every ninth frame at 60 fps, while the
// route is followed every frame.
constexpr float ThinkInterval = 0.15f;

// The character of the running match; the wheel's figures carry no P_Controller.
P_Controller* LivePlayer() {
    // A controller without a Character counts as no player, which is what lets Body() dereference
    // Character unchecked.
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    return player && player->Character ? player : nullptr;
}

Mission* CurrentMission() { return Mission::HasInstance() ? Mission::Instance() : nullptr; }

engine::Transform* Body(P_Controller* player) { return player->Character->transform(); }

}  // namespace

void Autopilot::Awake() {
    MonoBase::Awake();
    _input = std::make_shared<ScriptedPlayerInput>();
    _sceneStart = engine::Time::GameTime();
    // A character created from now on takes its input from the autopilot.
    std::weak_ptr<ScriptedPlayerInput> weak = _input;
    // The factory belongs to the P_Controller class and can outlive this object, so it holds the
    // input weakly; once the input is gone, lock() yields an empty pointer.
    P_Controller::InputFactory = [weak]() -> std::shared_ptr<PlayerInput> { return weak.lock(); };
    // Dereferences _input, so it has to come after the input is created.
    _tactics = std::make_unique<RuleTactics>(_threats, _route, *_input);
}

// The answers are set between creation and the first frame.
void Autopilot::Start() { _popups = PopupPilot(Answers); }

void Autopilot::OnDestroy() { P_Controller::InputFactory = nullptr; }

float Autopilot::SecondsSinceFinish() const { return _isFinished ? engine::Time::GameTime() - _finishedAt : 0.f; }

void Autopilot::Update() {
    Play();
    // Copied here and not inside Play, because Play leaves early in many states and the report has
    // to be fresh in those too.
    if (Report) *Report = Result();
}

void Autopilot::Play() {
    const float now = engine::Time::GameTime();
    if (IsStalled()) return;
    P_Controller* player = LivePlayer();
    // Has to come before the finished and down test: the popups that need an answer open after a
    // win or a death has set those flags.
    if (WaitForPopups(player, now)) return;
    if (_isFinished || _isDown) return;
    if (!_isMatchStarted) {
        if (player) {
            BeginMatch(player, now);
        } else {
            DriveChoice(now);
            if (now - _sceneStart > MaxWaitForMatch)
                Stall("the match did not start within " + std::to_string(static_cast<int>(MaxWaitForMatch)) + " s");
            return;
        }
    }
    // Before the start a missing player is normal and only waited for; after it, nothing is left
    // to steer.
    if (!player) {
        Stall("the player character is gone");
        return;
    }
    if (player->GetInput() != _input.get()) player->SetInput(_input);

    CheckOutcome(player, now);
    // CheckOutcome may just have stopped the input; going on would let the route move the
    // character again.
    if (_isFinished || _isDown || IsStalled()) return;

    if (now >= _nextThink) {
        _nextThink = now + ThinkInterval;
        // Gathered first because both Unstick and the tactics judge routes against these threats.
        _threats.Gather(player);
        Unstick(player, now);
        // During a detour the tactics are skipped, so they cannot replace its goal.
        if (now >= _detourUntil) _tactics->Play(_config.LevelType, player, now);
    }
    _route.Follow(Body(player), *_input);
    if (engine::Log::GetLevel() <= engine::LogLevel::Debug && engine::Time::FrameCount() % 30 == 0) {
        const engine::Vector3 p = Body(player)->Position();
        const engine::Vector3 g = _route.Goal();
        std::string near;
        for (const Threat& t : _threats.All()) {
            // Lists only threats without an Area within 8 units. An asterisk marks a hunting one,
            // and coordinates are cut toward zero: (3.7, -2.4) prints as (3,-2).
            if (t.Area || FlatDistance(p, t.Position) > 8.f) continue;
            near += " " + t.Name + (t.IsHunting ? "*" : "") + "@(" + std::to_string(static_cast<int>(t.Position.x)) + "," +
                    std::to_string(static_cast<int>(t.Position.z)) + ")";
        }
        engine::Log::Debug("Autopilot: t ", now - _matchStart, " at (", p.x, ", ", p.z, ") goal ", _route.HasGoal() ? "" : "none ",
                           "(", g.x, ", ", g.z, ")", near);
    }
}

bool Autopilot::WaitForPopups(P_Controller* player, float now) {
    _popups.Step();
    if (_popups.IsStalled()) {
        Stall(_popups.StallReason());
        return true;
    }
    const PopupPilot::Kind shown = _popups.Shown();
    if (shown != PopupPilot::Kind::None) {
        // Remembered in case the match ends lost; a later catch after extra time overwrites it.
        if (shown == PopupPilot::Kind::TimeUp) _lossCause = "clock";
        // A popup has opened, so the timer for a missing one is disarmed.
        _waitingSince = -1.f;
        if (_input) _input->StopMoving();
        _pausedSeconds += engine::Time::DeltaTime();
        // Leaving for the results, through the rating prompt or not, ends the match.
        if (!_isFinished && (shown == PopupPilot::Kind::Rate || shown == PopupPilot::Kind::Win)) {
            // The mission decides the outcome, not the kind of popup; without a mission the match
            // counts as lost.
            Mission* mission = CurrentMission();
            Finish(mission && mission->IsWin(), now);
        }
        return true;
    }
    if (_isDown && player && !player->IsDeath()) {
        _isDown = false;  // revived: play on
        _waitingSince = -1.f;
        _route.Clear();
    }
    // Dead time before the popup opens is paused time too. It is not counted twice, since the
    // popup branch above has already returned.
    if (_isDown) _pausedSeconds += engine::Time::DeltaTime();
    // A negative _waitingSince means nothing is awaited. Only a win or a death seen by
    // CheckOutcome arms it, so a loss by NotifyTimeUp does not wait for a popup here.
    if (_waitingSince >= 0.f && now - _waitingSince > MaxWaitForPopup) {
        Stall(std::string(_isFinished ? "won" : "caught") + ", but no end-of-match popup opened within " +
              std::to_string(static_cast<int>(MaxWaitForPopup)) + " s");
        return true;
    }
    return false;
}

void Autopilot::DriveChoice(float now) {
    // The same taps a person makes: play, then leave the role popup without buying.
    if (!_isTapped && now - _sceneStart >= TapDelay) {
        // While no button is found _isTapped stays false, so the search repeats every frame.
        if (UI_ButtonTapToPlay* tap = engine::FindObjectOfType<UI_ButtonTapToPlay>()) {
            tap->OnClick();
            _isTapped = true;
            // Also times the retry below: with the default TapDelay, taps fall at about 0.5 s,
            // 15.5 s, 30.5 s and so on until the match starts or MaxWaitForMatch runs out.
            _tapTime = now;
        }
    }
    if (_isTapped && !_isRoleLeft && now - _tapTime >= 1.f) {
        // Set before the popup is looked for, so there is one attempt per tap whether or not it is
        // found.
        _isRoleLeft = true;
        if (LevelModels::GetData().PlayId > 3) {
            if (PopupChooseYourRole* popup = engine::FindObjectOfType<PopupChooseYourRole>()) popup->Hide();
        }
    }
    // A tap that came too early is ignored by the button; try once more after a full spin's time.
    if (_isTapped && now - _tapTime > 15.f) _isTapped = false, _isRoleLeft = false;
}

void Autopilot::BeginMatch(P_Controller* player, float now) {
    _isMatchStarted = true;
    _matchStart = now;
    _stuckCheckAt = now + 1.5f;
    _stuckCheckPosition = Body(player)->Position();
    if (Mission* mission = CurrentMission()) _config = mission->GetLevelConfig();
    _result.PlayId = _config.PlayId;
    // A bought role's row names no map; the level on screen is the saved row's.
    _result.Map = GameManager::HasInstance() ? GameManager::Instance()->GetLevelConfig().Id : _config.Id;
    _result.Rule = std::string(GameEnum::ToString(_config.LevelType));
    _result.Character = std::string(GameEnum::ToString(_config.CharacterType));
    // Covers a character whose input did not come from the factory.
    player->SetInput(_input);
    engine::Log::Info("Autopilot: playing row ", _config.PlayId, " (", _result.Rule, ", ", _result.Character, ")");
}

void Autopilot::CheckOutcome(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    // A win is tested first, so a win and a death in the same frame count as a win.
    if (mission && mission->IsWin()) {
        Finish(true, now);
        _waitingSince = now;
    } else if (player->IsDeath()) {
        LogCatch(player);
        // Counted once per death: _isDown keeps Play from getting here again until the revival.
        ++_result.Deaths;
        _lossCause = player->LastCatchCause();
        _isDown = true;
        _waitingSince = now;
        _input->StopMoving();
    } else if (_isTimeUp) {
        Finish(false, now);
    } else if (now - _matchStart - _pausedSeconds - 30.f * _popups.ExtraTimes() >
               static_cast<float>(_config.TimeLevel) + ExtraMatchTime) {
        Stall("row " + std::to_string(_config.PlayId) + " still running " + std::to_string(static_cast<int>(ExtraMatchTime)) +
              " s after its clock");
    }
}

void Autopilot::Finish(bool win, float now) {
    _isFinished = true;
    _finishedAt = now;
    _input->StopMoving();
    _result.IsWin = win;
    // _lossCause may still hold the catch of an earlier, revived life, so a win blanks it.
    _result.Cause = win ? "" : _lossCause;
    _result.Seconds = _isMatchStarted ? now - _matchStart : 0.f;
    if (Mission* mission = CurrentMission()) {
        _result.Hiders = static_cast<int>(mission->GetBotBabyList().size());
        // A reference whose bot no longer exists counts as caught; the item count below treats
        // vanished items the same way.
        _result.Caught = static_cast<int>(std::count_if(mission->GetBotBabyList().begin(), mission->GetBotBabyList().end(),
                                                        [](const engine::Ref<BotBaby>& b) { return !b || b->IsDeath(); }));
        _result.Items = static_cast<int>(std::count_if(mission->GetItemList().begin(), mission->GetItemList().end(),
                                                       [](const engine::Ref<ItemBase>& i) { return !i || i->IsComplete(); }));
    }
}

void Autopilot::Stall(const std::string& reason) {
    // The first reason is kept and logged once; later calls change nothing.
    if (IsStalled()) return;
    _stallReason = reason;
    _result.IsStalled = true;
    _isFinished = true;
    if (_input) _input->StopMoving();
    engine::Log::Error("Autopilot: ", reason);
}

AutopilotResult Autopilot::Result() const {
    AutopilotResult r = _result;
    // Popup counters are read live from the pilot, so a report taken in mid-match already includes
    // them.
    r.Revives = _popups.Revives();
    r.TimeUps = _popups.TimeUpOffers();
    r.ExtraTimes = _popups.ExtraTimes();
    r.RatedStars = _popups.RatedStars();
    r.IsResultShown = _popups.IsResultShown();
    r.IsResultVideo = _popups.IsResultVideo();
    return r;
}


void Autopilot::LogCatch(P_Controller* player) const {
    // What was close when it happened: the level's balance is read from these lines.
    const engine::Vector3 me = Body(player)->Position();
    std::string near;
    for (const Threat& t : _threats.All()) {
        // An area is measured to its nearest point, other threats to their position. Positions
        // date from the last think, so they can lag slightly behind the catch.
        const float d = t.Area ? FlatDistance(me, t.Area->ClosestPoint(me)) : FlatDistance(me, t.Position);
        if (d > 4.f) continue;
        near += " " + t.Name + (t.IsHunting ? "(hunting)" : "") + " " + std::to_string(d).substr(0, 4);
    }
    engine::Log::Info("Autopilot: the player was caught at (", me.x, ", ", me.z, ");", near.empty() ? " nothing close" : near);
}

void Autopilot::Unstick(P_Controller* player, float now) {
    if (now < _stuckCheckAt) return;
    const engine::Vector3 here = Body(player)->Position();
    // Stuck means still more than 0.8 from the goal yet moved less than 0.25 since the last check,
    // at least 1.5 s ago.
    bool stuck = _route.HasGoal() && !_route.IsAtGoal(Body(player), 0.8f) && FlatDistance(here, _stuckCheckPosition) < 0.25f;
    _stuckCheckAt = now + 1.5f;
    _stuckCheckPosition = here;
    if (!stuck) return;
    // Hop and take a short detour to a nearby mesh point.
    _input->PressButton(PlayerInput::ButtonJump);
    engine::NavMeshHit hit;
    engine::Vector3 probe = here + engine::Random::InsideUnitSphere() * 3.f;
    std::vector<engine::Vector3> route;
    // Each test feeds the next: the sampled point is the end of the plan, and the planned route is
    // checked against the fixed threats. If one fails, only the hop happens and the old route
    // stays.
    if (engine::NavMesh::SamplePosition(probe, hit, 3.f, engine::NavMesh::AllAreas) &&
        AutopilotRoute::Plan(here, hit.position, route) && _threats.StaticSlack(route) > 0.f) {
        _route.Clear();
        _route.SetGoal(here, hit.position, now);
        // Shorter than the 1.5 s between checks, so the tactics are back in charge before the next
        // one.
        _detourUntil = now + 1.f;
    }
}
