#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameEnum.h"
#include "game/LevelModels.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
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

constexpr float ThinkInterval = 0.25f;
constexpr float MonsterKeepAway = 3.5f;  // walking monsters closer than this are fled from
constexpr float AdultMargin = 1.8f;  // kept on top of an adult's catch radius
constexpr float TrapKeepAway = 1.6f;
constexpr float SeekerDanger = 11.f;  // a hider flees seekers closer than this
constexpr float CardboardDanger = 8.f;  // and disguises itself when one comes this close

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

template <typename T>
void AddPositions(std::vector<engine::Vector3>& out) {
    for (T* t : engine::FindObjectsOfType<T>()) out.push_back(t->transform()->Position());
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
    if (engine::Log::GetLevel() <= engine::LogLevel::Debug && engine::Time::FrameCount() % 120 == 0) {
        const engine::Vector3 p = Body(player)->Position();
        const engine::Vector3 g = _route.Goal();
        engine::Log::Debug("Autopilot: at (", p.x, ", ", p.y, ", ", p.z, ") goal ", _route.HasGoal() ? "" : "none ", "(", g.x,
                           ", ", g.y, ", ", g.z, ")");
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
        engine::Log::Info("Autopilot: the player was caught");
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

void Autopilot::PlayFindBaby(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    const engine::Vector3 me = Body(player)->Position();
    BotBaby* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (const engine::Ref<BotBaby>& ref : mission->GetBotBabyList()) {
        BotBaby* bot = ref.Get();
        if (!bot || bot->IsDeath()) continue;
        float length = AutopilotRoute::PathLength(me, bot->transform()->Position());
        if (length < 0.f) length = Flat(me, bot->transform()->Position()) * 3.f;  // unreachable for now: last resort
        if (length < bestLength) bestLength = length, best = bot;
    }
    if (!best) {
        _route.Clear();
        return;
    }
    engine::Vector3 goal = best->transform()->Position();
    if (best->IsInCloset()) {
        // Open the closet it hides in; the seeker's closet button brings it out.
        Closet* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (Closet* closet : engine::FindObjectsOfType<Closet>()) {
            float d = Flat(closet->transform()->Position(), goal);
            if (d < nearestDistance) nearestDistance = d, nearest = closet;
        }
        if (nearest) {
            goal = nearest->OutPoint ? nearest->OutPoint->Position() : nearest->transform()->Position();
            if (Flat(me, goal) < 1.8f && now >= _nextButton) {
                _input->PressButton(PlayerInput::ButtonCloset);
                _nextButton = now + 1.f;
            }
        }
    }
    _route.SetGoal(me, goal, now);
}

void Autopilot::PlayCollect(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    ItemBase* item = mission ? mission->FindItemRandomByDistance() : nullptr;
    if (!item) {
        _route.Clear();
        return;
    }
    _route.SetGoal(Body(player)->Position(), item->transform()->Position(), now);
}

void Autopilot::PlayBabyHide(P_Controller* player, float now) {
    const engine::Vector3 me = Body(player)->Position();
    std::vector<engine::Vector3> seekers = SeekerPositions();
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Vector3& s : seekers) nearest = std::min(nearest, Flat(me, s));

    bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
    UI_ButtonCardBoard* cardboard = engine::FindObjectOfType<UI_ButtonCardBoard>();
    if (!disguised && cardboard && !cardboard->IsCardBoard && nearest < CardboardDanger && now >= _nextButton) {
        _input->PressButton(PlayerInput::ButtonCardBoard);
        _nextButton = now + 1.f;
    }

    if (disguised && SafeZoneManager::HasInstance()) {
        // While a box, the safe zones are shown: stand in the nearest one.
        engine::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const engine::Ref<engine::GameObject>& zone : SafeZoneManager::Instance()->SafeZoneList) {
            if (!zone || !zone->ActiveInHierarchy()) continue;
            float d = Flat(me, zone->transform()->Position());
            if (d < bestDistance) bestDistance = d, best = zone.Get();
        }
        if (best) {
            _route.SetGoal(me, best->transform()->Position(), now, 1.f);
            return;
        }
    }

    if (nearest < SeekerDanger) {
        _route.SetGoal(me, FleePoint(me, seekers), now, 1.f);
    } else if (!_route.HasGoal() || _route.IsAtGoal(Body(player), 0.6f)) {
        // Nobody close: wait at a hiding point far from the seekers.
        Mission* mission = CurrentMission();
        if (mission && !_route.HasGoal()) {
            engine::Vector3 best = me;
            float bestScore = -1.f;
            for (const engine::Ref<engine::Transform>& point : mission->PointHideList) {
                if (!point) continue;
                float score = std::numeric_limits<float>::max();
                for (const engine::Vector3& s : seekers) score = std::min(score, Flat(point->Position(), s));
                if (score > bestScore) bestScore = score, best = point->Position();
            }
            _route.SetGoal(me, best, now, 3.f);
        }
    }
}

bool Autopilot::AvoidMonsters(P_Controller* player, float now) {
    const engine::Vector3 me = Body(player)->Position();
    std::vector<engine::Vector3> monsters;
    AddPositions<Monster_First>(monsters);
    AddPositions<Monster_Second>(monsters);
    AddPositions<Monster_Third>(monsters);
    AddPositions<Monster_Four>(monsters);
    std::vector<engine::Vector3> close;
    for (const engine::Vector3& m : monsters)
        if (Flat(me, m) < MonsterKeepAway) close.push_back(m);
    // Seeking adults catch whatever comes within their reach, the player too, whatever the rule.
    if (Mission* mission = CurrentMission())
        for (const engine::Ref<BotAdult>& adult : mission->GetBotAdultList())
            if (adult && Flat(me, adult->transform()->Position()) < adult->RadiusAttack + AdultMargin)
                close.push_back(adult->transform()->Position());
    for (Trap* trap : engine::FindObjectsOfType<Trap>())
        if (Flat(me, trap->transform()->Position()) < TrapKeepAway) close.push_back(trap->transform()->Position());
    if (close.empty()) {
        if (now < _fleeUntil) return true;
        return false;
    }
    // Keep going for the goal if it lies away from the monster; otherwise step aside first.
    if (_route.HasGoal()) {
        bool goalAway = true;
        for (const engine::Vector3& m : close)
            if (Flat(_route.Goal(), m) < Flat(me, m) + 1.f) goalAway = false;
        if (goalAway) return false;
    }
    _route.SetGoal(me, FleePoint(me, close), now, 0.75f);
    _fleeUntil = now + 1.f;
    return true;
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
    if (engine::NavMesh::SamplePosition(probe, hit, 3.f, engine::NavMesh::AllAreas)) {
        _route.Clear();
        _route.SetGoal(here, hit.position, now);
        _detourUntil = now + 1.f;
    }
}

engine::Vector3 Autopilot::FleePoint(const engine::Vector3& me, const std::vector<engine::Vector3>& threats) const {
    // Candidates: the level's hiding points and a few random mesh points; the best keeps the
    // threats far away without a long walk past them.
    std::vector<engine::Vector3> candidates;
    if (Mission* mission = CurrentMission())
        for (const engine::Ref<engine::Transform>& point : mission->PointHideList)
            if (point) candidates.push_back(point->Position());
    for (int i = 0; i < 8; ++i) {
        engine::NavMeshHit hit;
        engine::Vector3 probe = me + engine::Random::InsideUnitSphere() * 10.f;
        if (engine::NavMesh::SamplePosition(probe, hit, 4.f, engine::NavMesh::AllAreas)) candidates.push_back(hit.position);
    }
    engine::Vector3 best = me;
    float bestScore = -std::numeric_limits<float>::max();
    for (const engine::Vector3& c : candidates) {
        float nearestThreat = std::numeric_limits<float>::max();
        bool towards = false;
        for (const engine::Vector3& t : threats) {
            nearestThreat = std::min(nearestThreat, Flat(c, t));
            if (Flat(c, t) < Flat(me, t)) towards = true;
        }
        float score = nearestThreat - 0.3f * Flat(me, c) - (towards ? 10.f : 0.f);
        if (score > bestScore) bestScore = score, best = c;
    }
    return best;
}

std::vector<engine::Vector3> Autopilot::SeekerPositions() const {
    std::vector<engine::Vector3> out;
    if (Mission* mission = CurrentMission())
        for (const engine::Ref<BotAdult>& adult : mission->GetBotAdultList())
            if (adult) out.push_back(adult->transform()->Position());
    return out;
}
