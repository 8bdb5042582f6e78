#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameEnum.h"
#include "game/LevelModels.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/bots/SightDetector.h"
#include "game/match/Mission.h"
#include "game/monsters/Monster_First.h"
#include "game/monsters/Monster_Four.h"
#include "game/monsters/Monster_Second.h"
#include "game/monsters/Monster_Third.h"
#include "game/player/P_Body.h"
#include "game/player/P_Controller.h"
#include "game/player/PlayerInput.h"
#include "game/player/ScriptedPlayerInput.h"
#include "game/world/Closet.h"
#include "game/world/ItemBase.h"
#include "game/world/SafeZoneManager.h"
#include "game/world/Trap.h"
#include "ui/choose/PopupChooseYourRole.h"
#include "ui/choose/UI_ButtonTapToPlay.h"
#include "ui/ingame/UI_ButtonCardBoard.h"

REGISTER_COMPONENT(Autopilot, [](auto& f) {
    f.Field("TapDelay", &Autopilot::TapDelay);
    f.Field("MaxWaitForMatch", &Autopilot::MaxWaitForMatch);
    f.Field("ExtraMatchTime", &Autopilot::ExtraMatchTime);
});

namespace {

constexpr float ThinkInterval = 0.15f;
constexpr float PlayerRadius = 0.4f;  // the characters' capsule
constexpr float Margin = 0.6f;  // kept on top of every catch reach
constexpr float PredictSeconds = 1.5f;  // how far ahead a walker's heading is trusted
constexpr float RouteHorizon = 4.f;  // seconds of a route checked against walkers
constexpr float SampleStep = 0.4f;  // metres between the checked points of a route
constexpr float ZoneHalf = 0.9f;  // well inside a safe zone (its box is 2.5 wide)

// The character of the running match; the wheel's figures carry no P_Controller.
P_Controller* LivePlayer() {
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    return player && player->Character ? player : nullptr;
}

Mission* CurrentMission() { return Mission::HasInstance() ? Mission::Instance() : nullptr; }

engine::Transform* Body(P_Controller* player) { return player->Character->transform(); }

float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vec::Magnitude(engine::Vector3(a.x - b.x, 0.f, a.z - b.z));
}

engine::Vector3 VelocityOf(const engine::Component* c) {
    if (engine::NavMeshAgent* agent = c->GetComponent<engine::NavMeshAgent>()) return agent->Velocity();
    return engine::Vector3(0.f);
}

// Heading for `at`: moving, and mostly towards it.
bool IsComing(const engine::Vector3& position, const engine::Vector3& velocity, const engine::Vector3& at) {
    engine::Vector3 to(at.x - position.x, 0.f, at.z - position.z);
    float speed = engine::Vec::Magnitude(engine::Vector3(velocity.x, 0.f, velocity.z));
    float distance = engine::Vec::Magnitude(to);
    if (speed < 0.3f || distance < 0.01f) return false;
    return (velocity.x * to.x + velocity.z * to.z) / (speed * distance) > 0.5f;
}

bool IsInZone(const engine::Vector3& me, const engine::Vector3& zone) {
    return std::abs(me.x - zone.x) < ZoneHalf && std::abs(me.z - zone.z) < ZoneHalf;
}

std::vector<engine::Vector3> SafeZonePositions() {
    std::vector<engine::Vector3> out;
    if (SafeZoneManager::HasInstance())
        for (const engine::Ref<engine::GameObject>& zone : SafeZoneManager::Instance()->SafeZoneList)
            if (zone) out.push_back(zone->transform()->Position());
    return out;
}

}  // namespace

void Autopilot::Awake() {
    MonoBase::Awake();
    _input = std::make_shared<ScriptedPlayerInput>();
    _sceneStart = engine::Time::GameTime();
    // A character created from now on takes its input from the autopilot.
    std::weak_ptr<ScriptedPlayerInput> weak = _input;
    P_Controller::InputFactory = [weak]() -> std::shared_ptr<PlayerInput> { return weak.lock(); };
}

// The answers are set between creation and the first frame.
void Autopilot::Start() { _popups = PopupPilot(Answers); }

void Autopilot::OnDestroy() { P_Controller::InputFactory = nullptr; }

float Autopilot::SecondsSinceFinish() const { return _isFinished ? engine::Time::GameTime() - _finishedAt : 0.f; }

void Autopilot::Update() {
    Play();
    if (Report) *Report = Result();
}

void Autopilot::Play() {
    const float now = engine::Time::GameTime();
    if (IsStalled()) return;
    P_Controller* player = LivePlayer();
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
    if (!player) {
        Stall("the player character is gone");
        return;
    }
    if (player->GetInput() != _input.get()) player->SetInput(_input);

    CheckOutcome(player, now);
    if (_isFinished || _isDown || IsStalled()) return;

    if (now >= _nextThink) {
        _nextThink = now + ThinkInterval;
        GatherThreats(player);
        Unstick(player, now);
        if (now >= _detourUntil && !AvoidMonsters(player, now)) {
            switch (_config.LevelType) {
                case GameEnum::LevelType::FindBaby: PlayFindBaby(player, now); break;
                case GameEnum::LevelType::Collect: PlayCollect(player, now); break;
                case GameEnum::LevelType::BabyHide: PlayBabyHide(player, now); break;
            }
        }
    }
    _route.Follow(Body(player), *_input);
    if (engine::Log::GetLevel() <= engine::LogLevel::Debug && engine::Time::FrameCount() % 30 == 0) {
        const engine::Vector3 p = Body(player)->Position();
        const engine::Vector3 g = _route.Goal();
        std::string near;
        for (const Threat& t : _threats) {
            if (t.Area || Flat(p, t.Position) > 8.f) continue;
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
        _waitingSince = -1.f;
        if (_input) _input->StopMoving();
        _pausedSeconds += engine::Time::DeltaTime();
        // Leaving for the results, through the rating prompt or not, ends the match.
        if (!_isFinished && (shown == PopupPilot::Kind::Rate || shown == PopupPilot::Kind::Win)) {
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
    if (_isDown) _pausedSeconds += engine::Time::DeltaTime();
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
        if (UI_ButtonTapToPlay* tap = engine::FindObjectOfType<UI_ButtonTapToPlay>()) {
            tap->OnClick();
            _isTapped = true;
            _tapTime = now;
        }
    }
    if (_isTapped && !_isRoleLeft && now - _tapTime >= 1.f) {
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
    _result.Map = _config.Id;
    _result.Rule = std::string(GameEnum::ToString(_config.LevelType));
    _result.Character = std::string(GameEnum::ToString(_config.CharacterType));
    player->SetInput(_input);
    engine::Log::Info("Autopilot: playing row ", _config.PlayId, " (", _result.Rule, ", ", _result.Character, ")");
}

void Autopilot::CheckOutcome(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (mission && mission->IsWin()) {
        Finish(true, now);
        _waitingSince = now;
    } else if (player->IsDeath()) {
        LogCatch(player);
        ++_result.Deaths;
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
    _result.Seconds = _isMatchStarted ? now - _matchStart : 0.f;
    if (Mission* mission = CurrentMission()) {
        _result.Caught = static_cast<int>(std::count_if(mission->GetBotBabyList().begin(), mission->GetBotBabyList().end(),
                                                        [](const engine::Ref<BotBaby>& b) { return !b || b->IsDeath(); }));
        _result.Items = static_cast<int>(std::count_if(mission->GetItemList().begin(), mission->GetItemList().end(),
                                                       [](const engine::Ref<ItemBase>& i) { return !i || i->IsComplete(); }));
    }
}

void Autopilot::Stall(const std::string& reason) {
    if (IsStalled()) return;
    _stallReason = reason;
    _result.IsStalled = true;
    _isFinished = true;
    if (_input) _input->StopMoving();
    engine::Log::Error("Autopilot: ", reason);
}

AutopilotResult Autopilot::Result() const {
    AutopilotResult r = _result;
    r.Revives = _popups.Revives();
    r.TimeUps = _popups.TimeUpOffers();
    r.ExtraTimes = _popups.ExtraTimes();
    r.RatedStars = _popups.RatedStars();
    r.IsResultShown = _popups.IsResultShown();
    r.IsResultVideo = _popups.IsResultVideo();
    return r;
}

void Autopilot::GatherThreats(P_Controller* player) {
    _threats.clear();
    engine::Transform* body = Body(player);
    const engine::Vector3 me = body->Position();
    const bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
    _speed = std::max(2.f, player->Character->MaxSpeed);
    auto walker = [&](engine::Component* c, float reach, float speed, float alert) -> Threat& {
        Threat t;
        t.Name = c->gameObject()->Name();
        t.Position = c->transform()->Position();
        t.Velocity = VelocityOf(c);
        t.Reach = reach + PlayerRadius + Margin;
        t.Speed = speed;
        t.Alert = alert;
        _threats.push_back(t);
        return _threats.back();
    };
    // Seeking adults catch whatever comes within their reach, the player too, whatever the rule.
    if (Mission* mission = CurrentMission())
        for (const engine::Ref<BotAdult>& ref : mission->GetBotAdultList())
            if (BotAdult* adult = ref.Get()) {
                Threat& t = walker(adult, adult->RadiusAttack, adult->SpeedRun, 4.5f);
                t.IsHunting = adult->Target() == body;
                t.IsSeeker = true;
                t.Forward = adult->transform()->Forward();
                if (SightDetector* sight = adult->Sight.Get()) {
                    t.SightRange = sight->ViewDistance;
                    t.SightCosine = std::cos(sight->FieldOfView * 0.5f * 3.14159265f / 180.f);
                }
                if (t.IsHunting) t.Alert = 14.f;
            }
    // The first monster picks its quarry within its radius and runs after it; a box it ignores.
    for (Monster_First* m : engine::FindObjectsOfType<Monster_First>()) {
        Threat& t = walker(m, m->RadiusAttack, m->SpeedRun, disguised ? 3.f : m->Radius + 1.f);
        t.IsHunting = IsComing(t.Position, t.Velocity, me) && engine::Vec::Magnitude(t.Velocity) > m->SpeedWalk + 0.4f;
    }
    // The second one runs at the player once it comes close; its body kills on touch.
    for (Monster_Second* m : engine::FindObjectsOfType<Monster_Second>()) {
        Threat& t = walker(m, 0.6f, m->SpeedRun, 6.f);
        t.IsHunting = IsComing(t.Position, t.Velocity, me) && engine::Vec::Magnitude(t.Velocity) > m->SpeedWalk + 0.4f;
    }
    for (Monster_Third* m : engine::FindObjectsOfType<Monster_Third>()) walker(m, m->RadiusAttack, m->SpeedWalk, 3.f);
    auto area = [&](engine::Component* c) {
        engine::BoxCollider* box = c->GetComponent<engine::BoxCollider>();
        if (!box) return;
        Threat t;
        t.Name = c->gameObject()->Name();
        t.Position = c->transform()->Position();
        t.Reach = PlayerRadius + 0.45f;
        t.Alert = 0.f;
        t.Area = box;
        _threats.push_back(t);
    };
    for (Monster_Four* m : engine::FindObjectsOfType<Monster_Four>()) area(m);
    for (Trap* trap : engine::FindObjectsOfType<Trap>()) area(trap);
}

float Autopilot::Clearance(const Threat& threat, const engine::Vector3& at, float seconds) const {
    if (threat.Area) return Flat(at, threat.Area->ClosestPoint(at)) - threat.Reach;
    if (threat.IsHunting) return Flat(at, threat.Position) - threat.Speed * seconds - threat.Reach;
    // A walker keeps its heading for a while; after that it could be anywhere near.
    const float t = std::min(seconds, PredictSeconds);
    const engine::Vector3 ahead = threat.Position + threat.Velocity * t;
    return Flat(at, ahead) - 0.5f * seconds - threat.Reach;
}

float Autopilot::RouteSlack(const std::vector<engine::Vector3>& route, float horizonSeconds, bool skipHunting) const {
    float slack = std::numeric_limits<float>::max();
    float walked = 0.f;
    for (size_t i = 0; i + 1 < route.size() || (i == 0 && route.size() == 1); ++i) {
        const engine::Vector3 a = route[i];
        const engine::Vector3 b = route.size() == 1 ? a : route[i + 1];
        const float length = Flat(a, b);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / SampleStep)));
        for (int k = i == 0 ? 0 : 1; k <= steps; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(steps);
            const engine::Vector3 p = a + (b - a) * f;
            const float seconds = (walked + length * f) / _speed;
            for (const Threat& t : _threats) {
                if (!t.Area && (seconds > horizonSeconds || (skipHunting && t.IsHunting))) continue;
                slack = std::min(slack, Clearance(t, p, seconds));
            }
        }
        walked += length;
        if (route.size() == 1) break;
    }
    return slack;
}

float Autopilot::StaticSlack(const std::vector<engine::Vector3>& route) const {
    float slack = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const float length = Flat(route[i], route[i + 1]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / SampleStep)));
        for (int k = 0; k <= steps; ++k) {
            const engine::Vector3 p = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(k) / static_cast<float>(steps));
            for (const Threat& t : _threats)
                if (t.Area) slack = std::min(slack, Clearance(t, p, 0.f));
        }
    }
    return slack;
}

bool Autopilot::SafeRoute(const engine::Vector3& me, const engine::Vector3& goal, std::vector<engine::Vector3>& route) const {
    if (!AutopilotRoute::Plan(me, goal, route)) return false;
    if (RouteSlack(route, RouteHorizon) > 0.f) return true;
    // Round the threat nearest to the direct route, on the side where the way is clear.
    const Threat* blocking = nullptr;
    float worst = std::numeric_limits<float>::max();
    for (const Threat& t : _threats) {
        if (t.IsHunting) continue;
        float d = std::numeric_limits<float>::max();
        for (const engine::Vector3& p : route) d = std::min(d, Clearance(t, p, 0.f));
        if (d < worst) worst = d, blocking = &t;
    }
    if (!blocking || worst > 2.5f) return false;
    engine::Vector3 centre = blocking->Area ? blocking->Area->ClosestPoint(me) : blocking->Position;
    engine::Vector3 dir(goal.x - me.x, 0.f, goal.z - me.z);
    float len = engine::Vec::Magnitude(dir);
    if (len < 0.01f) return false;
    dir = dir * (1.f / len);
    const engine::Vector3 side(-dir.z, 0.f, dir.x);
    std::vector<engine::Vector3> best;
    float bestLength = std::numeric_limits<float>::max();
    for (float offset : {blocking->Reach + 1.2f, -(blocking->Reach + 1.2f), blocking->Reach + 2.8f, -(blocking->Reach + 2.8f)}) {
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(centre + side * offset, hit, 1.f, engine::NavMesh::AllAreas)) continue;
        std::vector<engine::Vector3> first, second;
        if (!AutopilotRoute::Plan(me, hit.position, first) || !AutopilotRoute::Plan(hit.position, goal, second)) continue;
        first.insert(first.end(), second.begin() + 1, second.end());
        const float length = AutopilotRoute::Length(first);
        if (length < bestLength && RouteSlack(first, RouteHorizon) > 0.f) bestLength = length, best = std::move(first);
    }
    if (best.empty()) return false;
    route = std::move(best);
    return true;
}

bool Autopilot::IsSeenOn(const std::vector<engine::Vector3>& route) const {
    float walked = 0.f;
    for (size_t i = 0; i + 1 < route.size() && walked < 15.f; ++i) {
        const float length = Flat(route[i], route[i + 1]);
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int k = 1; k <= steps; ++k) {
            const engine::Vector3 p = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(k) / static_cast<float>(steps));
            for (const Threat& t : _threats) {
                if (!t.IsSeeker || t.IsHunting) continue;
                engine::Vector3 to(p.x - t.Position.x, 0.f, p.z - t.Position.z);
                const float d = engine::Vec::Magnitude(to);
                if (d > t.SightRange || d < 0.01f) continue;
                if ((to.x * t.Forward.x + to.z * t.Forward.z) / d < t.SightCosine) continue;
                engine::NavMeshHit hit;
                if (!engine::NavMesh::Raycast(t.Position, p, hit, engine::NavMesh::AllAreas)) return true;
            }
        }
        walked += length;
    }
    return false;
}

bool Autopilot::IsThreatened(const engine::Vector3& me) const {
    for (const Threat& t : _threats) {
        if (t.Area) continue;
        const float d = Flat(me, t.Position);
        if (d < t.Reach + 0.8f) return true;
        if (d < t.Alert && (t.IsHunting || IsComing(t.Position, t.Velocity, me))) return true;
    }
    return false;
}

void Autopilot::PlayFindBaby(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    const engine::Vector3 me = Body(player)->Position();
    std::vector<std::pair<float, BotBaby*>> bots;
    for (const engine::Ref<BotBaby>& ref : mission->GetBotBabyList()) {
        BotBaby* bot = ref.Get();
        if (!bot || bot->IsDeath()) continue;
        float length = AutopilotRoute::PathLength(me, bot->transform()->Position());
        if (length < 0.f) length = Flat(me, bot->transform()->Position()) * 3.f;  // unreachable for now: last resort
        bots.emplace_back(length, bot);
    }
    std::sort(bots.begin(), bots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int tried = 0;
    std::vector<engine::Vector3> fallback;
    engine::Vector3 fallbackGoal{0.f};
    for (const auto& [length, bot] : bots) {
        if (++tried > 5) break;
        engine::Vector3 goal = bot->transform()->Position();
        Closet* closet = nullptr;
        if (bot->IsInCloset()) {
            // Open the closet it hides in; the seeker's closet button brings it out.
            float nearestDistance = std::numeric_limits<float>::max();
            for (Closet* c : engine::FindObjectsOfType<Closet>()) {
                float d = Flat(c->transform()->Position(), goal);
                if (d < nearestDistance) nearestDistance = d, closet = c;
            }
            if (closet) goal = closet->OutPoint ? closet->OutPoint->Position() : closet->transform()->Position();
        }
        std::vector<engine::Vector3> route;
        if (!SafeRoute(me, goal, route)) continue;
        if (closet && Flat(me, goal) < 1.8f && now >= _nextButton) {
            _input->PressButton(PlayerInput::ButtonCloset);
            _nextButton = now + 1.f;
        }
        // A hider a little farther that no seeker watches the way to beats a near one.
        if (IsSeenOn(route)) {
            if (fallback.empty()) fallback = std::move(route), fallbackGoal = goal;
            continue;
        }
        _route.SetPath(goal, std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
        return;
    }
    if (!fallback.empty()) {
        _route.SetPath(fallbackGoal, std::vector<engine::Vector3>(fallback.begin() + 1, fallback.end()), now);
        return;
    }
    // Every way is watched: wait, and step aside when something comes.
    if (IsThreatened(me)) Flee(player, now);
    else _route.Clear();
}

void Autopilot::PlayCollect(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    const engine::Vector3 me = Body(player)->Position();
    std::vector<std::pair<float, ItemBase*>> items;
    for (const engine::Ref<ItemBase>& ref : mission->GetItemList()) {
        ItemBase* item = ref.Get();
        if (!item || item->IsComplete() || !item->gameObject()->ActiveInHierarchy()) continue;
        float length = AutopilotRoute::PathLength(me, item->transform()->Position());
        if (length < 0.f) length = Flat(me, item->transform()->Position()) * 3.f;
        items.emplace_back(length, item);
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Vector3> fallback;
    engine::Vector3 fallbackGoal{0.f};
    for (const auto& [length, item] : items) {
        std::vector<engine::Vector3> route;
        if (!SafeRoute(me, item->transform()->Position(), route)) continue;
        if (IsSeenOn(route)) {
            if (fallback.empty()) fallback = std::move(route), fallbackGoal = item->transform()->Position();
            continue;
        }
        _route.SetPath(item->transform()->Position(), std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
        return;
    }
    if (!fallback.empty()) {
        _route.SetPath(fallbackGoal, std::vector<engine::Vector3>(fallback.begin() + 1, fallback.end()), now);
        return;
    }
    if (IsThreatened(me)) Flee(player, now);
    else _route.Clear();
}

void Autopilot::PlayBabyHide(P_Controller* player, float now) {
    const engine::Vector3 me = Body(player)->Position();
    const bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
    UI_ButtonCardBoard* cardboard = engine::FindObjectOfType<UI_ButtonCardBoard>();
    const bool canDisguise = cardboard && !cardboard->IsCardBoard && cardboard->gameObject()->ActiveInHierarchy() &&
                             now - _cardboardAt > static_cast<float>(cardboard->TimeCycle) + 0.3f;
    const std::vector<engine::Vector3> zones = SafeZonePositions();
    bool hunted = false;
    bool pressed = false;  // something near enough to be worth the disguise
    for (const Threat& t : _threats) {
        if (t.Area) continue;
        hunted = hunted || t.IsHunting;
        const float d = Flat(me, t.Position);
        // A seeker that sees the player hunts it at once; the first monster picks it by its radius.
        const bool mayPick = t.IsSeeker ? d < t.SightRange && IsComing(t.Position, t.Velocity, me) : d < t.Alert;
        pressed = pressed || t.IsHunting || (mayPick && d < 6.f) || d < t.Reach + 1.f;
    }
    bool inZone = false;
    for (const engine::Vector3& z : zones) inZone = inZone || IsInZone(me, z);
    // In a safe zone a box is no quarry: seekers after it give up within half a second. The
    // disguise is short and slow, so it is kept for when it is needed.
    bool justPressed = false;
    if (inZone && canDisguise && pressed) {
        _input->PressButton(PlayerInput::ButtonCardBoard);
        _cardboardAt = now;
        justPressed = true;
    }
    // A box in a zone stays put: its hunters give up on it; only one about to touch it is dodged.
    if ((disguised || justPressed) && inZone) {
        bool close = false;
        for (const Threat& t : _threats)
            if (!t.Area && Flat(me, t.Position) < t.Reach + 0.6f) close = true;
        if (!close) {
            _route.Clear();
            return;
        }
    }
    if (IsThreatened(me) || hunted) {
        // A zone reached well before the hunters is better than running.
        if (canDisguise || disguised) {
            std::vector<engine::Vector3> best;
            float bestLead = 0.f;
            for (const engine::Vector3& z : zones) {
                if (Flat(me, z) > 12.f) continue;
                std::vector<engine::Vector3> route;
                if (!AutopilotRoute::Plan(me, z, route) || StaticSlack(route) < 0.f) continue;
                const float length = AutopilotRoute::Length(route);
                float lead = 20.f - length;
                for (const Threat& t : _threats) {
                    if (t.Area || (!t.IsHunting && Flat(me, t.Position) > t.Alert)) continue;
                    float theirs = AutopilotRoute::PathLength(t.Position, z);
                    if (theirs < 0.f) theirs = Flat(t.Position, z) * 1.5f;
                    lead = std::min(lead, theirs * _speed / std::max(1.f, t.Speed) - length - t.Reach);
                }
                if (RouteSlack(route, 1.5f) < 0.f) lead -= 2.f;
                if (lead > bestLead) bestLead = lead, best = std::move(route);
            }
            if (best.size() >= 2) {
                const engine::Vector3 goal = best.back();
                _route.SetPath(goal, std::vector<engine::Vector3>(best.begin() + 1, best.end()), now);
                return;
            }
        }
        Flee(player, now);
        _spotChosenAt = -1000.f;
        return;
    }
    // A zone is the best place to wait: the disguise is at hand there when someone comes.
    if (inZone) {
        _route.Clear();
        return;
    }
    // Nobody close: wait at the spot farthest from every threat, a safe zone when one is as good.
    const bool settled = _route.HasGoal() && now - _spotChosenAt < 3.f;
    if (settled) return;
    Mission* mission = CurrentMission();
    std::vector<std::pair<engine::Vector3, float>> spots;
    for (const engine::Vector3& z : zones) spots.emplace_back(z, 6.f);
    if (mission)
        for (const engine::Ref<engine::Transform>& point : mission->PointHideList)
            if (point) spots.emplace_back(point->Position(), 0.f);
    auto score = [&](const engine::Vector3& p, float bonus) {
        float nearest = 20.f;
        float seen = 0.f;  // seekers with a clear view of it, whichever way they face now
        for (const Threat& t : _threats) {
            if (t.Area) continue;
            nearest = std::min(nearest, Flat(p, t.Position) - t.Reach);
            engine::NavMeshHit hit;
            if (t.IsSeeker && Flat(p, t.Position) < t.SightRange &&
                !engine::NavMesh::Raycast(t.Position, p, hit, engine::NavMesh::AllAreas))
                seen += 1.f;
        }
        return nearest + bonus - 0.15f * Flat(me, p) - 2.f * seen;
    };
    std::vector<std::pair<float, std::pair<engine::Vector3, float>>> ranked;
    for (const auto& spot : spots) ranked.emplace_back(score(spot.first, spot.second), spot);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    spots.clear();
    for (const auto& r : ranked) spots.push_back(r.second);
    int tried = 0;
    for (const auto& [spot, bonus] : spots) {
        if (++tried > 6) break;
        std::vector<engine::Vector3> route;
        if (!SafeRoute(me, spot, route)) continue;
        _route.SetPath(spot, std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
        _spotChosenAt = now;
        return;
    }
    _route.Clear();
}

bool Autopilot::AvoidMonsters(P_Controller* player, float now) {
    // On a hide row getting away is the whole game; the rule's own play handles it.
    if (_config.LevelType == GameEnum::LevelType::BabyHide) return false;
    const engine::Vector3 me = Body(player)->Position();
    if (!IsThreatened(me)) return now < _fleeUntil;
    Flee(player, now);
    _fleeUntil = now + 0.5f;
    return true;
}

void Autopilot::Flee(P_Controller* player, float now) {
    // Candidates all around; the best is reached well before anything after the player gets
    // there, keeps clear of the rest on the way, and leaves room to run on.
    const engine::Vector3 me = Body(player)->Position();
    std::vector<const Threat*> chasers;
    for (const Threat& t : _threats)
        if (!t.Area && (t.IsHunting || (Flat(me, t.Position) < t.Alert && IsComing(t.Position, t.Velocity, me))))
            chasers.push_back(&t);
    std::vector<engine::Vector3> candidates;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8.f;
        for (float r : {5.f, 10.f, 15.f}) {
            engine::NavMeshHit hit;
            const engine::Vector3 probe(me.x + std::cos(a) * r, me.y, me.z + std::sin(a) * r);
            // A probe past a wall snaps onto its foot: corners are where the chased get caught.
            if (engine::NavMesh::SamplePosition(probe, hit, 0.6f, engine::NavMesh::AllAreas)) candidates.push_back(hit.position);
        }
    }
    std::vector<engine::Vector3> best;
    float bestScore = -std::numeric_limits<float>::max();
    for (const engine::Vector3& c : candidates) {
        std::vector<engine::Vector3> route;
        if (!AutopilotRoute::Plan(me, c, route)) continue;
        const float length = AutopilotRoute::Length(route);
        if (length < 2.f || length > 28.f) continue;
        if (StaticSlack(route) < 0.f) continue;
        float lead = 8.f;
        float hidden = 0.f;  // out of the chasers' sight there, they lose the player
        for (const Threat* t : chasers) {
            float theirs = AutopilotRoute::PathLength(t->Position, c);
            if (theirs < 0.f) theirs = Flat(t->Position, c) * 1.5f;
            lead = std::min(lead, theirs * _speed / std::max(1.f, t->Speed) - length - t->Reach);
            engine::NavMeshHit hit;
            if (t->IsSeeker && engine::NavMesh::Raycast(t->Position, c, hit, engine::NavMesh::AllAreas)) hidden += 1.f;
        }
        if (!chasers.empty()) hidden /= static_cast<float>(chasers.size());
        float end = 12.f;
        for (const Threat& t : _threats)
            if (!t.Area) end = std::min(end, Flat(c, t.Position) - t.Reach);
        // Running from one thing into another is no escape.
        const float others = RouteSlack(route, 3.f, true);
        const float slack = std::min(RouteSlack(route, 2.5f), 3.f) + (others < 0.f ? 10.f * others - 5.f : 0.f);
        // Room to run on past the end: walls close by in the four directions count against it.
        int walls = 0;
        for (const engine::Vector3& d : {engine::Vector3(3, 0, 0), engine::Vector3(-3, 0, 0), engine::Vector3(0, 0, 3),
                                         engine::Vector3(0, 0, -3)}) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::Raycast(c, c + d, hit, engine::NavMesh::AllAreas)) ++walls;
        }
        const float score = 1.5f * lead + slack + 0.3f * end + 0.05f * length - 1.f * static_cast<float>(walls) + 2.f * hidden;
        if (score > bestScore) bestScore = score, best = std::move(route);
    }
    if (best.size() < 2) return;
    const engine::Vector3 goal = best.back();
    _route.SetPath(goal, std::vector<engine::Vector3>(best.begin() + 1, best.end()), now);
    _fleeUntil = std::max(_fleeUntil, now + 0.3f);
}

void Autopilot::LogCatch(P_Controller* player) const {
    // What was close when it happened: the level's balance is read from these lines.
    const engine::Vector3 me = Body(player)->Position();
    std::string near;
    for (const Threat& t : _threats) {
        const float d = t.Area ? Flat(me, t.Area->ClosestPoint(me)) : Flat(me, t.Position);
        if (d > 4.f) continue;
        near += " " + t.Name + (t.IsHunting ? "(hunting)" : "") + " " + std::to_string(d).substr(0, 4);
    }
    engine::Log::Info("Autopilot: the player was caught at (", me.x, ", ", me.z, ");", near.empty() ? " nothing close" : near);
}

void Autopilot::Unstick(P_Controller* player, float now) {
    if (now < _stuckCheckAt) return;
    const engine::Vector3 here = Body(player)->Position();
    bool stuck = _route.HasGoal() && !_route.IsAtGoal(Body(player), 0.8f) && Flat(here, _stuckCheckPosition) < 0.25f;
    _stuckCheckAt = now + 1.5f;
    _stuckCheckPosition = here;
    if (!stuck) return;
    // Hop and take a short detour to a nearby mesh point.
    _input->PressButton(PlayerInput::ButtonJump);
    engine::NavMeshHit hit;
    engine::Vector3 probe = here + engine::Random::InsideUnitSphere() * 3.f;
    std::vector<engine::Vector3> route;
    if (engine::NavMesh::SamplePosition(probe, hit, 3.f, engine::NavMesh::AllAreas) &&
        AutopilotRoute::Plan(here, hit.position, route) && StaticSlack(route) > 0.f) {
        _route.Clear();
        _route.SetGoal(here, hit.position, now);
        _detourUntil = now + 1.f;
    }
}
