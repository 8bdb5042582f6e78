/*
 * Takes a snapshot of the running game from the objects live in the scene and writes it as one
 * line of JSON. Read fills the fields that hold in any scene first, then returns early unless the
 * game scene is active and its mission, if there is one, has started. After that it reads the
 * mission, the player and the camera, and derives the state last from what it found. ToJson works
 * on the stored fields alone, so a report can be written after the scene has changed.
 */
#include "app/script/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/GameEnum.h"
#include "game/bots/BotBaby.h"
#include "game/match/Mission.h"
#include "engine/physics/KinematicWalker.h"
#include "game/player/P_Body.h"
#include "game/player/P_Closet.h"
#include "game/player/P_Controller.h"
#include "game/player/P_Invisible.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/world/ItemBase.h"
#include "game/world/NearbyOutline.h"
#include "ui/choose/UI_ButtonTapToPlay.h"
#include "ui/hud/UI_PanelCollectItem.h"
#include "ui/hud/UI_PanelFindBaby.h"
#include "ui/hud/UI_PanelHideBaby.h"

namespace {

constexpr std::string_view States[] = {"loading", "home", "choosing", "playing", "won", "lost"};

// Only what is in the scene now: reading must never create a missing singleton.
template <typename T>
T* Live() {
    return engine::FindObjectOfType<T>();
}

// The running match's character; the wheel's display figures carry none.
P_Controller* LivePlayer() {
    // A controller without a Character counts as no player at all, so Read then reports "home" or
    // "choosing" rather than "playing".
    P_Controller* player = Live<P_Controller>();
    return player && player->Character ? player : nullptr;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Renderers under a marker's outline (the locator's); the hints near the player are reported apart.
int OutlinedRenderers() {
    // Works in two passes: collect the objects that carry a visible marker outline, then count the
    // enabled renderers that are such an object or sit below one. An outline of width 0 marks
    // nothing.
    const auto& outlines = engine::Outline::AllEnabled();
    if (outlines.empty()) return 0;
    std::unordered_set<const engine::GameObject*> marked;
    for (const engine::Outline* o : outlines)
        if (o->gameObject()->ActiveInHierarchy() && o->Width > 0.f && !NearbyOutline::Drives(o))
            marked.insert(o->gameObject());
    int count = 0;
    for (const engine::MeshRenderer* r : engine::MeshRenderer::AllEnabled()) {
        if (!r->gameObject()->ActiveInHierarchy()) continue;
        // The walk starts at the renderer's own transform and stops at the first marked ancestor,
        // so a renderer under two nested outlines adds one, not two. One outlined root with three
        // renderers below it gives 3.
        for (const engine::Transform* t = r->transform(); t; t = t->Parent())
            if (marked.count(t->gameObject())) {
                ++count;
                break;
            }
    }
    return count;
}

std::vector<std::string> NearbyOutlined() {
    std::vector<std::string> names;
    for (const engine::Outline* o : engine::Outline::AllEnabled())
        if (o->gameObject()->ActiveInHierarchy() && NearbyOutline::Drives(o)) names.push_back(o->gameObject()->Name());
    // Sorted so that the list does not depend on the order in which outlines were enabled; two
    // objects of the same name both stay in it.
    std::sort(names.begin(), names.end());
    return names;
}

// The play button hides itself (and home popups hide it too), so it is looked up even when inactive.
bool IsPlayTapped() {
    // The list can hold empty slots, hence the null check. Objects waiting to be destroyed are
    // skipped, so a tapped button that is on its way out no longer counts.
    for (engine::Component* c : engine::World::Get().DispatchList())
        if (c && !c->gameObject()->IsDestroyPending())
            if (auto* tap = engine::ComponentCast<UI_ButtonTapToPlay>(c); tap && tap->IsTapped()) return true;
    return false;
}

// Two decimals, as a double (a float widened shows its binary tail).
double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

// The match is exact, including case: "won" is a state, "Won" is not.
bool MatchReport::IsState(std::string_view state) {
    return std::find(std::begin(States), std::end(States), state) != std::end(States);
}

std::string MatchReport::StateNames() {
    std::string out;
    // The separator depends on whether out is still empty, which gives "loading, home, choosing"
    // and so on with no comma at either end.
    for (std::string_view s : States) out += (out.empty() ? "" : ", ") + std::string(s);
    return out;
}

MatchReport MatchReport::Read(const std::vector<std::string>& popups) {
    MatchReport r;
    r.Popups = popups;
    r.TimeScale = engine::Time::TimeScale();
    r.Outlined = OutlinedRenderers();
    r.Nearby = NearbyOutlined();
    // Both early returns leave State at its default "loading", and PlayId and Map at -1. Popups,
    // time scale and outlines are already filled in by then.
    if (engine::SceneManager::GetActiveScene().Name != Constants::GameScene) return r;

    Mission* mission = Live<Mission>();
    // The scene is in but has not run a frame yet: its level row is not read.
    if (mission && !mission->IsStarted()) return r;
    P_Controller* player = LivePlayer();
    if (mission) {
        const LevelConfig& row = mission->GetLevelConfig();
        r.Rule = std::string(GameEnum::ToString(row.LevelType));
        r.PlayId = row.PlayId;
        r.Map = row.Id;
        switch (row.LevelType) {
            case GameEnum::LevelType::Collect:
                // The clock comes from the panel that belongs to the rule; with no such panel
                // live, TimeLeft stays 0.
                if (auto* panel = Live<UI_PanelCollectItem>()) r.TimeLeft = panel->TotalTime();
                r.ItemsNeeded = mission->State().ItemsTotal();
                for (const auto& item : mission->GetItemList()) r.Items += item && item->IsComplete() ? 1 : 0;
                // While the match state still gives a total of 0, the level row's MaxItem stands
                // in for it.
                if (r.ItemsNeeded == 0) r.ItemsNeeded = row.MaxItem;
                break;
            case GameEnum::LevelType::FindBaby:
                if (auto* panel = Live<UI_PanelFindBaby>()) r.TimeLeft = panel->TotalTime();
                r.Total = static_cast<int>(mission->GetBotBabyList().size());
                // An empty entry counts as found, since the list keeps its length: five entries
                // with one empty and two dead give Found 3 of Total 5.
                for (const auto& bot : mission->GetBotBabyList()) r.Found += !bot || bot->IsDeath() ? 1 : 0;
                break;
            case GameEnum::LevelType::BabyHide:
                if (auto* panel = Live<UI_PanelHideBaby>()) r.TimeLeft = panel->TotalTime();
                break;
        }
    }

    if (player) {
        r.Player.Exists = true;
        r.Player.Dead = player->IsDeath();
        // The body, booster and closet parts may each be absent; the flag is then false.
        r.Player.Disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
        r.Player.Invisible = player->CharacterBoosterInvisible && player->CharacterBoosterInvisible->IsInvisible();
        r.Player.InCloset = player->CharacterCloset && player->CharacterCloset->IsInCloset();
        r.Player.Protected = player->IsRebornTime();
        r.Player.Position = player->Character->transform()->Position();
        if (ThirdPersonCamera* cam = player->CharacterCamera.Get()) {
            r.CameraDistance = cam->Distance;
            const engine::Vector3 focus = cam->Focus();  // where it looks: the head as drawn
            r.CameraGap = glm::distance(focus, cam->transform()->Position());
        }
    }

    const bool timeUp = Contains(popups, "PopupTimeUp");
    // The order decides between overlapping signs. A win comes first, so it holds even if the
    // player is dead or a losing popup is open. The losing popups count only while there is a
    // player; without one, the play tap alone separates "choosing" from "home".
    if (mission && mission->IsWin())
        r.State = "won";
    else if (player && (player->IsDeath() || timeUp || Contains(popups, "PopupLose")))
        r.State = "lost";
    else if (player)
        r.State = "playing";
    else
        r.State = IsPlayTapped() ? "choosing" : "home";
    return r;
}

std::string MatchReport::ToJson() const {
    // The ordered variant keeps the keys in the order they are set here, so lines from different
    // moments can be compared as text.
    nlohmann::ordered_json j;
    j["state"] = State;
    j["rule"] = Rule;
    j["play_id"] = PlayId;
    j["map"] = Map;
    j["time_left"] = TimeLeft;
    j["time_scale"] = Round(TimeScale);
    j["found"] = Found;
    j["total"] = Total;
    j["items"] = Items;
    j["items_needed"] = ItemsNeeded;
    j["popups"] = Popups;
    nlohmann::ordered_json p;
    p["dead"] = Player.Dead;
    p["disguised"] = Player.Disguised;
    p["invisible"] = Player.Invisible;
    p["in_closet"] = Player.InCloset;
    p["protected"] = Player.Protected;
    // Three plain numbers in braces become a JSON array, [x, y, z].
    p["position"] = {Round(Player.Position.x), Round(Player.Position.y), Round(Player.Position.z)};
    // Without a player the value is null, so a reader can tell "no player" from a player whose
    // flags are all false.
    j["player"] = Player.Exists ? p : nlohmann::ordered_json(nullptr);
    j["camera_distance"] = Round(CameraDistance);
    j["camera_gap"] = Round(CameraGap);
    j["outlined"] = Outlined;
    j["nearby"] = Nearby;
    return j.dump();
}
