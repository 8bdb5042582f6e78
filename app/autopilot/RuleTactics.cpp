#include "app/autopilot/RuleTactics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/KinematicWalker.h"
#include "app/autopilot/AutopilotRoute.h"
#include "app/autopilot/EscapeRoute.h"
#include "app/autopilot/GroundPlane.h"
#include "app/autopilot/ThreatMap.h"
#include "game/bots/BotBaby.h"
#include "game/match/Mission.h"
#include "game/player/P_Body.h"
#include "game/player/P_Controller.h"
#include "game/player/PlayerInput.h"
#include "game/player/ScriptedPlayerInput.h"
#include "game/world/Closet.h"
#include "game/world/ItemBase.h"
#include "game/world/SafeZoneManager.h"
#include "ui/ingame/UI_ButtonCardBoard.h"

namespace {

constexpr float ZoneHalf = 0.9f;          // well inside a safe zone (its box is 2.5 wide)
constexpr float SpotDistance = 4.f;       // a disguised hider in sight is noticed from this far
constexpr float TouchDistance = 2.f;      // and one right beside the player always
constexpr float SearchedDistance = 1.6f;  // a hiding place counts as looked at from here
constexpr size_t WalkedPlaces = 8;        // hiding places whose walk is measured when choosing the next
// An escape is kept this long while no walker moved farther than this since it was planned,
// until the player is this close to its end.
constexpr float EscapeKeepSeconds = 0.45f;
constexpr float EscapeThreatMove = 1.2f;
constexpr float EscapeEndDistance = 2.f;

Mission* CurrentMission() { return Mission::HasInstance() ? Mission::Instance() : nullptr; }

engine::Transform* Body(P_Controller* player) { return player->Character->transform(); }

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

void RuleTactics::Play(GameEnum::LevelType rule, P_Controller* player, float now) {
    if (AvoidMonsters(rule, player, now)) return;
    switch (rule) {
        case GameEnum::LevelType::FindBaby: PlayFindBaby(player, now); break;
        case GameEnum::LevelType::Collect: PlayCollect(player, now); break;
        case GameEnum::LevelType::BabyHide: PlayBabyHide(player, now); break;
    }
}

bool RuleTactics::AvoidMonsters(GameEnum::LevelType rule, P_Controller* player, float now) {
    // On a hide row getting away is the whole game; the rule's own play handles it.
    if (rule == GameEnum::LevelType::BabyHide) return false;
    const engine::Vector3 me = Body(player)->Position();
    if (!_threats.IsThreatened(me)) return now < _fleeUntil;
    Flee(player, now);
    _fleeUntil = now + 0.5f;
    return true;
}

bool RuleTactics::IsSpotted(const BotBaby* bot) const {
    return std::any_of(_spotted.begin(), _spotted.end(), [bot](const engine::Ref<BotBaby>& r) { return r.Get() == bot; });
}

void RuleTactics::LookAround(const engine::Vector3& me) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    for (const engine::Ref<BotBaby>& ref : mission->GetBotBabyList()) {
        BotBaby* bot = ref.Get();
        if (!bot || bot->IsDeath() || IsSpotted(bot)) continue;
        const engine::Vector3 at = bot->transform()->Position();
        const float d = FlatDistance(me, at);
        // The tutorial points its hiders out to a new player.
        if (mission->GetLevelConfig().IsTutorial) {
            _spotted.emplace_back(bot);
            continue;
        }
        engine::NavMeshHit hit;
        // One in a closet shows only to someone at the closet's door.
        const bool inSight = !bot->IsInCloset() && d < SpotDistance && !engine::NavMesh::Raycast(me, at, hit, engine::NavMesh::AllAreas);
        if (d < TouchDistance + (bot->IsInCloset() ? 0.8f : 0.f) || inSight)
            _spotted.emplace_back(bot);
    }
    for (const engine::Ref<engine::Transform>& point : mission->PointHideList)
        if (point && FlatDistance(me, point->Position()) < SearchedDistance && !IsSearched(point->Position()))
            _searched.push_back(point->Position());
}

bool RuleTactics::IsSearched(const engine::Vector3& place) const {
    return std::any_of(_searched.begin(), _searched.end(), [&](const engine::Vector3& s) { return FlatDistance(s, place) < 0.1f; });
}

bool RuleTactics::SearchNext(const engine::Vector3& me, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return false;
    // A walk is never shorter than the straight line: the nearest places by the line are walked
    // out first, the others only when none of those can be reached.
    std::vector<std::pair<float, engine::Vector3>> near;
    for (const engine::Ref<engine::Transform>& point : mission->PointHideList)
        if (point && !IsSearched(point->Position())) near.emplace_back(FlatDistance(me, point->Position()), point->Position());
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<float, engine::Vector3>> places;
    for (size_t i = 0; i < near.size() && (places.empty() || i < WalkedPlaces); ++i) {
        const float length = AutopilotRoute::PathLength(me, near[i].second);
        if (length >= 0.f) places.emplace_back(length, near[i].second);
    }
    if (places.empty()) {
        if (_searched.empty()) return false;
        _searched.clear();  // every place looked at and someone is still hidden: go round again
        return SearchNext(me, now);
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int tried = 0;
    for (const auto& [length, place] : places) {
        if (++tried > 4) break;
        std::vector<engine::Vector3> route;
        if (!_threats.SafeRoute(me, place, route)) continue;
        _route.SetPath(place, std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
        return true;
    }
    return false;
}

void RuleTactics::PlayFindBaby(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    const engine::Vector3 me = Body(player)->Position();
    LookAround(me);
    std::vector<std::pair<float, BotBaby*>> bots;
    for (const engine::Ref<BotBaby>& ref : mission->GetBotBabyList()) {
        BotBaby* bot = ref.Get();
        if (!bot || bot->IsDeath() || !IsSpotted(bot)) continue;
        float length = AutopilotRoute::PathLength(me, bot->transform()->Position());
        if (length < 0.f) length = FlatDistance(me, bot->transform()->Position()) * 3.f;  // unreachable for now: last resort
        bots.emplace_back(length, bot);
    }
    std::sort(bots.begin(), bots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int tried = 0;
    WatchedWay watched;
    for (const auto& [length, bot] : bots) {
        if (++tried > 5) break;
        engine::Vector3 goal = bot->transform()->Position();
        Closet* closet = nullptr;
        if (bot->IsInCloset()) {
            // Open the closet it hides in; the seeker's closet button brings it out.
            float nearestDistance = std::numeric_limits<float>::max();
            for (Closet* c : engine::FindObjectsOfType<Closet>()) {
                float d = FlatDistance(c->transform()->Position(), goal);
                if (d < nearestDistance) nearestDistance = d, closet = c;
            }
            if (closet) goal = closet->OutPoint ? closet->OutPoint->Position() : closet->transform()->Position();
        }
        std::vector<engine::Vector3> route;
        if (!_threats.SafeRoute(me, goal, route)) continue;
        if (closet && FlatDistance(me, goal) < 1.8f && now >= _nextButton) {
            _input.PressButton(PlayerInput::ButtonCloset);
            _nextButton = now + 1.f;
        }
        // A hider a little farther that no seeker watches the way to beats a near one.
        if (TakeUnwatched(goal, route, watched, now)) return;
    }
    if (bots.empty() && SearchNext(me, now)) return;
    TakeWatchedOrWait(player, me, watched, now);
}

void RuleTactics::PlayCollect(P_Controller* player, float now) {
    Mission* mission = CurrentMission();
    if (!mission) return;
    const engine::Vector3 me = Body(player)->Position();
    std::vector<std::pair<float, ItemBase*>> items;
    for (const engine::Ref<ItemBase>& ref : mission->GetItemList()) {
        ItemBase* item = ref.Get();
        if (!item || item->IsComplete() || !item->gameObject()->ActiveInHierarchy()) continue;
        float length = AutopilotRoute::PathLength(me, item->transform()->Position());
        if (length < 0.f) length = FlatDistance(me, item->transform()->Position()) * 3.f;
        items.emplace_back(length, item);
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    WatchedWay watched;
    for (const auto& [length, item] : items) {
        std::vector<engine::Vector3> route;
        if (!_threats.SafeRoute(me, item->transform()->Position(), route)) continue;
        if (TakeUnwatched(item->transform()->Position(), route, watched, now)) return;
    }
    TakeWatchedOrWait(player, me, watched, now);
}

bool RuleTactics::TakeUnwatched(const engine::Vector3& goal, std::vector<engine::Vector3>& route, WatchedWay& watched,
                                float now) {
    if (_threats.IsSeenOn(route)) {
        if (watched.Route.empty()) watched.Route = std::move(route), watched.Goal = goal;
        return false;
    }
    _route.SetPath(goal, std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
    return true;
}

void RuleTactics::TakeWatchedOrWait(P_Controller* player, const engine::Vector3& me, const WatchedWay& watched, float now) {
    if (!watched.Route.empty()) {
        _route.SetPath(watched.Goal, std::vector<engine::Vector3>(watched.Route.begin() + 1, watched.Route.end()), now);
        return;
    }
    if (_threats.IsThreatened(me)) Flee(player, now);
    else _route.Clear();
}

void RuleTactics::PlayBabyHide(P_Controller* player, float now) {
    const engine::Vector3 me = Body(player)->Position();
    const bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
    UI_ButtonCardBoard* cardboard = engine::FindObjectOfType<UI_ButtonCardBoard>();
    const bool canDisguise = cardboard && !cardboard->IsCardBoard && cardboard->gameObject()->ActiveInHierarchy() &&
                             now - _cardboardAt > static_cast<float>(cardboard->TimeCycle) + 0.3f;
    const std::vector<engine::Vector3> zones = SafeZonePositions();
    bool hunted = false;
    bool pressed = false;  // something near enough to be worth the disguise
    for (const Threat& t : _threats.All()) {
        if (t.Area) continue;
        hunted = hunted || t.IsHunting;
        const float d = FlatDistance(me, t.Position);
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
        _input.PressButton(PlayerInput::ButtonCardBoard);
        _cardboardAt = now;
        justPressed = true;
    }
    // A box in a zone stays put: its hunters give up on it; only one about to touch it is dodged.
    if ((disguised || justPressed) && inZone) {
        bool close = false;
        for (const Threat& t : _threats.All())
            if (!t.Area && FlatDistance(me, t.Position) < t.Reach + 0.6f) close = true;
        if (!close) {
            _route.Clear();
            return;
        }
    }
    if (_threats.IsThreatened(me) || hunted) {
        // A zone reached well before the hunters is better than running.
        if (canDisguise || disguised) {
            std::vector<engine::Vector3> best;
            float bestLead = 0.f;
            for (const engine::Vector3& z : zones) {
                if (FlatDistance(me, z) > 12.f) continue;
                std::vector<engine::Vector3> route;
                if (!AutopilotRoute::Plan(me, z, route) || _threats.StaticSlack(route) < 0.f) continue;
                const float length = AutopilotRoute::Length(route);
                float lead = 20.f - length;
                for (const Threat& t : _threats.All()) {
                    if (t.Area || (!t.IsHunting && FlatDistance(me, t.Position) > t.Alert)) continue;
                    float theirs = AutopilotRoute::PathLength(t.Position, z);
                    if (theirs < 0.f) theirs = FlatDistance(t.Position, z) * 1.5f;
                    lead = std::min(lead, theirs * _threats.PlayerSpeed() / std::max(1.f, t.Speed) - length - t.Reach);
                }
                if (_threats.RouteSlack(route, 1.5f) < 0.f) lead -= 2.f;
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
        for (const Threat& t : _threats.All()) {
            if (t.Area) continue;
            nearest = std::min(nearest, FlatDistance(p, t.Position) - t.Reach);
            engine::NavMeshHit hit;
            if (t.IsSeeker && FlatDistance(p, t.Position) < t.SightRange &&
                !engine::NavMesh::Raycast(t.Position, p, hit, engine::NavMesh::AllAreas))
                seen += 1.f;
        }
        return nearest + bonus - 0.15f * FlatDistance(me, p) - 2.f * seen;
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
        if (!_threats.SafeRoute(me, spot, route)) continue;
        _route.SetPath(spot, std::vector<engine::Vector3>(route.begin() + 1, route.end()), now);
        _spotChosenAt = now;
        return;
    }
    _route.Clear();
}

bool RuleTactics::IsEscapeCurrent(const engine::Vector3& me, float now) const {
    if (now - _escape.PlannedAt > EscapeKeepSeconds || !_route.HasGoal() || _route.Goal() != _escape.Goal) return false;
    if (FlatDistance(me, _escape.Goal) < EscapeEndDistance) return false;
    size_t i = 0;
    for (const Threat& t : _threats.All()) {
        if (t.Area) continue;
        if (i >= _escape.Walkers.size() || _escape.Hunting[i] != t.IsHunting ||
            FlatDistance(t.Position, _escape.Walkers[i]) > EscapeThreatMove)
            return false;
        // One about to catch the player is run from afresh.
        if (FlatDistance(me, t.Position) < t.Reach + 1.f) return false;
        ++i;
    }
    return i == _escape.Walkers.size();
}

void RuleTactics::Flee(P_Controller* player, float now) {
    const engine::Vector3 me = Body(player)->Position();
    if (IsEscapeCurrent(me, now)) {
        _fleeUntil = std::max(_fleeUntil, now + 0.3f);
        return;
    }
    std::vector<engine::Vector3> best;
    if (!PlanEscape(_threats, me, best)) return;
    const engine::Vector3 goal = best.back();
    _route.SetPath(goal, std::vector<engine::Vector3>(best.begin() + 1, best.end()), now);
    _fleeUntil = std::max(_fleeUntil, now + 0.3f);
    _escape.Goal = goal;
    _escape.PlannedAt = now;
    _escape.Walkers.clear();
    _escape.Hunting.clear();
    for (const Threat& t : _threats.All())
        if (!t.Area) _escape.Walkers.push_back(t.Position), _escape.Hunting.push_back(t.IsHunting);
}
