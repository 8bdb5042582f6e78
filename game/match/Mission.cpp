/*
 * Runs one match on its level: prepares the scene while the character is being chosen, spawns
 * items, hiders and seekers when play starts, and stages the win. The rules live in _state: Update
 * feeds it game time, spawned items and hiders report to it through callbacks, and its Won and
 * TimeUp notifications come back here. StartGame must follow Start, because it relies on the row
 * and the closet list gathered there. The lists filled while spawning then answer the Find and Get
 * methods, and LateUpdate stops game time while something covers the match.
 */
#include "game/match/Mission.h"

#include <algorithm>

#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "framework/SoundUtils.h"
#include "framework/VexExecute.h"
#include "services/AdsManager.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/Tags.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/match/GameManager.h"
#include "game/match/MatchScreens.h"
#include "game/monsters/Monster_Base.h"
#include "game/monsters/Monster_Four.h"
#include "game/player/P_Controller.h"
#include "game/player/ClearShot.h"
#include "game/player/P_Navigate.h"
#include "game/world/Closet.h"
#include "game/world/Booster.h"
#include "game/world/Door.h"
#include "game/world/ItemBase.h"
#include "game/world/MissionTarget.h"
#include "game/world/NearbyOutline.h"
#include "game/world/SafeZoneManager.h"
#include "game/world/Trap.h"

REGISTER_COMPONENT(Mission, [](auto& f) {
    f.Field("ArrowTutorialPref", &Mission::ArrowTutorialPref);
    f.Field("WinCamera", &Mission::WinCamera);
    f.Field("PointChooseList", &Mission::PointChooseList);
    f.Field("PointSpawnBabyList", &Mission::PointSpawnBabyList);
    f.Field("PointSpawnAdultList", &Mission::PointSpawnAdultList);
    f.Field("PointSpawnItemList", &Mission::PointSpawnItemList);
    f.Field("PointHideList", &Mission::PointHideList);
    f.Field("TutObjectList", &Mission::TutObjectList);
    f.Field("FirstRowsOffList", &Mission::FirstRowsOffList);
});

using engine::GameObject;
using engine::Transform;

namespace {
// Names asked for on top of one for each wanderer. A row with more hiders than this can use up the
// wanderers' share.
constexpr int BotNameCount = 12;
constexpr int NearHideCount = 5;
constexpr int TutorialArrowPlayId = 0;
constexpr int BlindSeekerPlayId = 1;
constexpr int PointTutorialPlayId = 3;
constexpr int32_t BabyRowRatioFindBot = 60;
constexpr float WinDelay = 1.f;
constexpr float WinShowSeconds = 3.f;
// Seconds between two camera copies, close to one frame at 60 frames a second.
constexpr float WinFollowInterval = 0.016f;

template <typename T>
void Shuffle(std::vector<T>& list) {
    std::shuffle(list.begin(), list.end(), engine::Random::Generator());
}

// Gives null for an empty list, so callers have to allow for it.
template <typename T>
T* PickRandom(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// Leaves out references whose object is gone. The result holds plain pointers that do not notice a
// later destruction, so use it at once and do not store it.
template <typename T>
std::vector<T*> Alive(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> out;
    for (auto& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Transform*> TaggedPoints(const std::string& tag) {
    std::vector<Transform*> out;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) out.push_back(go->transform());
    return out;
}

// Asks HasInstance first, so a scene without a player character gives null.
P_Controller* Player() { return P_Controller::HasInstance() ? P_Controller::Instance() : nullptr; }

double Now() { return engine::Time::GameTimeAsDouble(); }

bool IsFullScreenAdShown() { return AdsManager::HasInstance() && AdsManager::Instance()->IsAdsShowing(); }
}  // namespace

// Init comes first because the place of the character wheel depends on the row it loads.
void Mission::Start() {
    Init();
    SetUpChooseCharacter();
    ConfigCloset();
}

void Mission::Init() {
    if (auto row = LevelModels::GetLevelByPlayId(GameContext::PlayId)) {
        _levelConfig = *row;
    } else {
        engine::Log::Error("Mission: level ", GameContext::PlayId, " is not a row of the campaign");
    }
    _state.Prepare(_levelConfig);
    if (_levelConfig.PlayId >= 0 && _levelConfig.PlayId <= LastFirstRowPlayId)
        for (auto& go : FirstRowsOffList)
            if (go) go->SetActive(false);
    MatchScreens::Controls(false);
    SoundUtils::MusicMap(_levelConfig.Id);
}

// Tutorial rows have one fixed place, found by a tag built from PlayId; other rows draw one from
// PointChooseList. Without a point or without the interface's hook, the wheel is not placed.
void Mission::SetUpChooseCharacter() {
    Transform* point = nullptr;
    if (_levelConfig.IsTutorial) {
        const std::string tag = Tags::WithPlayId(Tags::PointChoosePrefix, _levelConfig.PlayId);
        if (GameObject* go = GameObject::FindWithTag(tag)) point = go->transform();
        if (!point) engine::Log::Error("Mission: no object tagged \"", tag, "\" for the character wheel");
    } else {
        point = PickRandom(Alive(PointChooseList));
    }
    if (point && MatchScreens::PlaceWheel) MatchScreens::PlaceWheel(point);
}

// Gathered once at the start, so a closet created later is neither outlined nor offered by
// FindClosetRandom.
void Mission::ConfigCloset() {
    _closetList.clear();
    for (Closet* closet : engine::FindObjectsOfType<Closet>()) _closetList.emplace_back(closet);
}

// The order matters: the row is settled first because the spawns read it, and the naming and
// marking passes come afterwards because they work on the bots and items just created.
void Mission::StartGame() {
    if (GameManager::HasInstance()) {
        // A bought role replaces the whole row, so its level type, counts and PlayId govern the
        // match from here on. GameManager keeps the row it chose, and FinishMatch and PassLevel go
        // back to that one for the map.
        if (const auto& role = GameManager::Instance()->ChooseRoleLevelConfig) _levelConfig = *role;
    }

    // The listeners test this reference before using it, so a notification that comes after the
    // Mission is gone does nothing.
    engine::Ref<Mission> self(this);
    _state.Begin(_levelConfig, Now());
    // Adding the listeners after Begin loses nothing: Begin itself only announces the clock, the
    // hiders and the items.
    _state.Won.AddListener([self] {
        if (self) self->OnWon();
    });
    _state.TimeUp.AddListener([] {
        if (MatchScreens::ShowTimeUp) MatchScreens::ShowTimeUp();
    });

    SpawnItems();
    SpawnBaby();
    SpawnAdult();
    NameWanderers();
    MarkForLocator();
    MarkNearbyOutlines();

    // Counts, camera view, boosters, the rule's mode panel; only a child keeps the cardboard button.
    if (MatchScreens::StartControls) MatchScreens::StartControls(*this);

    P_Controller* player = Player();
    P_Navigate* arrow = player ? player->CharacterNavigateItem.Get() : nullptr;
    if (arrow) {
        if (_levelConfig.LevelType == GameEnum::LevelType::Collect)
            arrow->StartFind();
        else
            arrow->Hide();
    }

    if (_levelConfig.IsTutorial) {
        const int playId = _levelConfig.PlayId;
        // PlayId doubles as an index here: row 2 switches on the third entry of TutObjectList. The
        // range check lets a level list fewer objects than there are tutorial rows.
        if (playId >= 0 && playId < static_cast<int>(TutObjectList.size()) && TutObjectList[playId])
            TutObjectList[playId]->SetActive(true);
        if (player && playId == 1) player->SetBeginRotation(180.f);
        if (player && playId == 0) player->SetBeginRotation(-90.f);
    }
}

// Puts a child player on a random hiding-bot point by shuffling the live points and taking the
// first. Tutorial rows, other roles, an empty list and a missing player leave the position alone.
void Mission::SetPositionBabyHideSpawn() {
    if (_levelConfig.IsTutorial || _levelConfig.CharacterType != GameEnum::CharacterType::Baby) return;
    std::vector<Transform*> points = Alive(PointSpawnBabyList);
    Shuffle(points);
    P_Controller* player = Player();
    if (points.empty() || !player) return;
    player->SetPosition(points.front());
}

// Spawners walk the returned list with a running index, so no entry is used twice. Shuffling the
// list once therefore gives random places without having to remember which are taken.
std::vector<Transform*> Mission::SpawnPoints(const std::vector<engine::Ref<Transform>>& list,
                                             const char* tutorialPrefix) const {
    // Tutorial points keep the scene order so the scripted first levels look the same every time.
    if (_levelConfig.IsTutorial) return TaggedPoints(Tags::WithPlayId(tutorialPrefix, _levelConfig.PlayId));
    std::vector<Transform*> points = Alive(list);
    Shuffle(points);
    return points;
}

// Places one item for each matching entry of ItemList, up to MaxItem. A collect row is won at
// MaxItem pickups, so too few templates or points leave fewer items than the win asks for; both
// cases are logged.
void Mission::SpawnItems() {
    if (_levelConfig.LevelType != GameEnum::LevelType::Collect) return;
    std::vector<Transform*> points =
        _levelConfig.PlayId == PointTutorialPlayId ? TaggedPoints(Tags::PointTutorial) : Alive(PointSpawnItemList);
    Shuffle(points);

    std::vector<ItemBase*> prefabs;
    if (GameManager::HasInstance()) {
        for (ItemBase* item : Alive(GameManager::Instance()->ItemList)) {
            // Counts matching templates only: with MaxItem 3 and five templates of the right kind,
            // the first three in list order are used.
            if (static_cast<int>(prefabs.size()) >= _levelConfig.MaxItem) break;
            if (item->Type == _levelConfig.CollectItemType) prefabs.push_back(item);
        }
    }
    if (static_cast<int>(prefabs.size()) < _levelConfig.MaxItem)
        engine::Log::Error("Mission: level ", _levelConfig.PlayId, " needs ", _levelConfig.MaxItem,
                           " item templates of kind ", static_cast<int>(_levelConfig.CollectItemType), ", found ",
                           prefabs.size());

    for (ItemBase* prefab : prefabs) {
        if (_indexSpawnItem >= static_cast<int>(points.size())) {
            engine::Log::Error("Mission: level ", _levelConfig.PlayId, " ran out of item points after ",
                               _indexSpawnItem);
            break;
        }
        Transform* point = points[_indexSpawnItem++];
        GameObject* copy = engine::Instantiate(prefab->gameObject(), point->Position(), engine::Quat::Identity);
        ItemBase* item = copy ? copy->GetComponent<ItemBase>() : nullptr;
        if (!item) continue;
        engine::Ref<Mission> self(this);
        // Each pickup goes to the match rules, which count it and check for a win.
        item->ItemCatchCallback.AddListener([self] {
            if (self) self->_state.ItemPicked();
        });
        _itemList.emplace_back(item);
    }
}

// Creates one hider and ties it to the match: it joins the bot list and the hunted list, takes the
// name at its own index and reports its death as a catch. Null means no prefab, no point left or a
// failed copy, and SpawnBaby stops at the first null.
BotBaby* Mission::SpawnBabyAt(BotBaby* prefab, const std::vector<Transform*>& points) {
    if (!prefab) return nullptr;
    if (_indexSpawnBaby >= static_cast<int>(points.size())) {
        engine::Log::Error("Mission: level ", _levelConfig.PlayId, " ran out of hiding-bot points after ",
                           _indexSpawnBaby);
        return nullptr;
    }
    Transform* point = points[_indexSpawnBaby];
    GameObject* copy = engine::Instantiate(prefab->gameObject(), point->Position(), engine::Quat::Identity);
    BotBaby* bot = copy ? copy->GetComponent<BotBaby>() : nullptr;
    if (!bot) return nullptr;
    _botBabyList.emplace_back(bot);
    _botAndPlayerList.emplace_back(bot->transform());
    bot->SetName(_indexSpawnBaby < static_cast<int>(_nameBots.size()) ? _nameBots[_indexSpawnBaby] : std::string());
    engine::Ref<Mission> self(this);
    bot->DeathCallback.AddListener([self] {
        if (self) self->_state.HiderCaught();
    });
    // Moves on only after a hider was really made, so it is also the number of names handed out.
    // Three hiders take names 0 to 2, and NameWanderers starts at name 3.
    ++_indexSpawnBaby;
    return bot;
}

void Mission::SpawnBaby() {
    // Hiders first, then the level's wanderers, each a name of its own.
    _nameBots = VexExecute::Instance()->GetRivalNames(BotNameCount +
                                                      static_cast<int>(engine::FindObjectsOfType<BotAI>().size()));
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;

    // Police rows take their hiders from ThiefList and always shuffle the points; the other roles
    // use BabyList and go through SpawnPoints, which follows the scene order on tutorial rows.
    if (_levelConfig.CharacterType == GameEnum::CharacterType::Police) {
        std::vector<Transform*> points = Alive(PointSpawnBabyList);
        Shuffle(points);
        std::vector<BotBaby*> prefabs = manager ? Alive(manager->ThiefList) : std::vector<BotBaby*>{};
        for (int i = 0; i < _levelConfig.NumberBaby; ++i)
            if (!SpawnBabyAt(PickRandom(prefabs), points)) break;
    } else {
        std::vector<Transform*> points = SpawnPoints(PointSpawnBabyList, Tags::PointBabyPrefix);
        std::vector<BotBaby*> prefabs = manager ? Alive(manager->BabyList) : std::vector<BotBaby*>{};
        const bool withArrow = _levelConfig.IsTutorial && _levelConfig.LevelType == GameEnum::LevelType::FindBaby &&
                               _levelConfig.PlayId == TutorialArrowPlayId;
        for (int i = 0; i < _levelConfig.NumberBaby; ++i) {
            BotBaby* bot = SpawnBabyAt(PickRandom(prefabs), points);
            if (!bot) break;
            if (!withArrow) continue;
            if (GameObject* arrowPref = ArrowTutorialPref.Get()) {
                // The arrow is created as a child of the bot, so it moves along with it.
                GameObject* arrow = engine::Instantiate(arrowPref, bot->transform()->Position(),
                                                        engine::Quat::Identity, bot->transform());
                bot->SetArrowTutorial(arrow);
            }
            bot->SetHideGameOn();
        }
    }

    // A playing child is hunted too, except in the second tutorial where the seekers are blind.
    if (_levelConfig.CharacterType == GameEnum::CharacterType::Baby && _levelConfig.PlayId != BlindSeekerPlayId) {
        // This makes the player one of the possible answers of GetBotPositionRandom: with four
        // live hiders, one draw in five gives the player. On the blind-seeker row the player is
        // left out, so no draw gives their position away.
        if (P_Controller* player = Player()) _botAndPlayerList.emplace_back(player->transform());
    }
}

// Unlike SpawnBabyAt, this spends the point before the copy is made, so a failed copy still uses
// it up. Seekers need no callback, as the match rules do not count them.
BotAdult* Mission::SpawnAdultAt(BotAdult* prefab, const std::vector<Transform*>& points) {
    if (!prefab) return nullptr;
    if (_indexSpawnAdult >= static_cast<int>(points.size())) {
        engine::Log::Error("Mission: level ", _levelConfig.PlayId, " ran out of seeker points after ",
                           _indexSpawnAdult);
        return nullptr;
    }
    Transform* point = points[_indexSpawnAdult++];
    GameObject* copy = engine::Instantiate(prefab->gameObject(), point->Position(), engine::Quat::Identity);
    BotAdult* bot = copy ? copy->GetComponent<BotAdult>() : nullptr;
    if (bot) _botAdultList.emplace_back(bot);
    return bot;
}

void Mission::SpawnAdult() {
    std::vector<Transform*> points = SpawnPoints(PointSpawnAdultList, Tags::PointAdultPrefix);
    std::vector<BotAdult*> prefabs;
    if (GameManager::HasInstance()) prefabs = Alive(GameManager::Instance()->AdultList);

    const auto type = _levelConfig.CharacterType;
    if (type == GameEnum::CharacterType::Police || type == GameEnum::CharacterType::Thief) {
        // Police hunt thieves and thieves hunt with their own kind.
        auto it = std::find_if(prefabs.begin(), prefabs.end(), [type](BotAdult* a) { return a->CharacterType == type; });
        // Without a match the prefab stays null, SpawnAdultAt returns null straight away and the
        // loop below ends on its first pass.
        BotAdult* prefab = it != prefabs.end() ? *it : nullptr;
        if (!prefab && _levelConfig.NumberAdult > 0)
            engine::Log::Error("Mission: no seeker template of kind ", static_cast<int>(type), " in AdultList");
        for (int i = 0; i < _levelConfig.NumberAdult; ++i)
            if (!SpawnAdultAt(prefab, points)) break;
    } else {
        for (int i = 0; i < _levelConfig.NumberAdult; ++i) {
            BotAdult* bot = SpawnAdultAt(PickRandom(prefabs), points);
            if (!bot) break;
            // Goes together with SpawnBaby leaving the player off the hunted list: on this row the
            // seekers neither see the player nor are sent to them.
            if (_levelConfig.PlayId == BlindSeekerPlayId) bot->SetDistanceSight(0.f);
        }
    }

    // Set on the spawned copies once they all exist, so the templates in AdultList keep their own
    // value for other rows.
    if (type == GameEnum::CharacterType::Baby)
        for (BotAdult* bot : Alive(_botAdultList)) bot->RatioFindBot = BabyRowRatioFindBot;
}

// Must follow SpawnBaby, which fetches the names and counts those already used. Bots that have a
// name are skipped without using one up, and an empty name is given once the list runs out.
void Mission::NameWanderers() {
    int index = _indexSpawnBaby;
    for (BotAI* wanderer : engine::FindObjectsOfType<BotAI>()) {
        if (!wanderer->MyName().empty()) continue;
        wanderer->SetName(index < static_cast<int>(_nameBots.size()) ? _nameBots[index] : std::string());
        ++index;
    }
}

namespace {

// A locator marker: drawn only once the GPS booster switches every marker of the scene on.
void AddLocatorMarker(GameObject* go) {
    if (!go) return;
    std::vector<engine::Outline*> outlines;
    go->GetComponents(outlines);
    // Outlines driven by NearbyOutline do not count here. An object with any other outline is left
    // as it is, so no marker is added beside it.
    for (const engine::Outline* o : outlines)
        if (!NearbyOutline::Drives(o)) return;
    auto* marker = go->AddComponent<engine::Outline>();
    marker->SeeThrough = true;
    marker->SetEnabled(false);
}

}  // namespace

void Mission::MarkForLocator() {
    // What the row sends the player looking for: the hiders to find, the items to collect, and on
    // hide rows the seekers and monsters to keep away from.
    switch (_levelConfig.LevelType) {
        case GameEnum::LevelType::FindBaby:
            for (BotBaby* bot : Alive(_botBabyList)) AddLocatorMarker(bot->gameObject());
            break;
        case GameEnum::LevelType::Collect:
            for (ItemBase* item : Alive(_itemList)) AddLocatorMarker(item->gameObject());
            break;
        case GameEnum::LevelType::BabyHide:
            for (BotAdult* bot : Alive(_botAdultList)) AddLocatorMarker(bot->gameObject());
            for (Monster_Base* monster : engine::FindObjectsOfType<Monster_Base>()) AddLocatorMarker(monster->gameObject());
            for (Monster_Four* monster : engine::FindObjectsOfType<Monster_Four>()) AddLocatorMarker(monster->gameObject());
            break;
    }
}

// Has to run after the spawns, because _itemList is filled there. Closets come from the list made
// at the start, and the other kinds are looked up in the scene at this moment.
void Mission::MarkNearbyOutlines() {
    // What the player can use, and the traps to keep away from.
    for (Closet* closet : Alive(_closetList)) NearbyOutline::Mark(closet->gameObject());
    // A door's sides sit inside its wall, which would hide them.
    for (Door* door : engine::FindObjectsOfType<Door>())
        NearbyOutline::Mark(door->gameObject(), NearbyOutline::UseColor, true);
    for (ItemBase* item : Alive(_itemList)) NearbyOutline::Mark(item->gameObject());
    for (Booster* booster : engine::FindObjectsOfType<Booster>()) NearbyOutline::Mark(booster->gameObject());
    if (MissionTarget* target = engine::FindObjectOfType<MissionTarget>()) NearbyOutline::Mark(target->gameObject());
    // Safe zones wait switched off until a hider needs them.
    if (SafeZoneManager* zones = engine::FindObjectOfType<SafeZoneManager>())
        for (const engine::Ref<GameObject>& zone : zones->SafeZoneList) NearbyOutline::Mark(zone.Get());
    for (Trap* trap : engine::FindObjectsOfType<Trap>()) NearbyOutline::Mark(trap->gameObject(), NearbyOutline::AvoidColor);
}

// Uses the same game time as Begin and Update. The next tick falls a full second after the call:
// time added at 20.4 brings it at 21.4, even if the old tick was due at 20.5.
void Mission::AddTime(int time) { _state.AddTime(time, Now()); }

// This is a single flag, not a counter: death, return and win all write it, and the latest call
// decides.
void Mission::PauseTime(bool status) { _state.SetClockPaused(status); }

// Reaches only the bots this match spawned, not the wanderers that came with the level. Resuming a
// hider takes two steps, clearing the stop and then ResetMove, while a seeker gets both cases
// through Stop.
void Mission::StopAllBot(bool status) {
    for (BotBaby* bot : Alive(_botBabyList)) {
        if (status) {
            bot->SetIsStop(true);
        } else if (!bot->IsDeath()) {
            // A caught hider is on its way out; waking it would send a dead bot walking.
            bot->SetIsStop(false);
            bot->ResetMove();
        }
    }
    for (BotAdult* bot : Alive(_botAdultList)) bot->Stop(status);
}

void Mission::StopAllMonster(bool /*status*/) {}

void Mission::ShowCameraWin() {
    // The panels may report the end more than once; one win sequence (and one popup) per match.
    if (_isWin) return;
    _isWin = true;
    StartCoroutine("WinRoutine", WinRoutine());
}

void Mission::PassLevel() {
    // A match chosen on a map card moves that map on; only campaign matches move the campaign.
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (manager && manager->IsMapMatch()) {
        const LevelConfig& row = manager->GetLevelConfig();
        // Reads the manager's row and not _levelConfig, which a bought role may have replaced; the
        // progress belongs to the map that was chosen on the card.
        LevelModels::PassLevel(row.Id, LevelModels::MapIndex(row));
        return;
    }
    LevelModels::PassLevel(_levelConfig.PlayId);
}

// Closes the match a single time: later calls return at once, so the map's tally grows by one
// entry per match. The state ends first, after which a late catch or pickup can no longer bring a
// win.
void Mission::FinishMatch(GameEnum::EndGameType type) {
    if (_isFinished) return;
    _isFinished = true;
    _state.End();
    // The map's card keeps its wins and losses: the map of the level template, whatever role was played.
    const int map = GameManager::HasInstance() ? GameManager::Instance()->GetLevelConfig().Id : _levelConfig.Id;
    GameModels::AddWinLose(map, type);
    PassLevel();
}

// The clock rests while the player lies dead. PlayerDied ignores a repeated report, so the hiders
// count is not lowered twice for one death.
void Mission::OnPlayerDeath() {
    PauseTime(true);
    _state.PlayerDied();
}

// The clock is released before the rules hear of the return. PlayerReborn may find the match won
// and call OnWon, which pauses the clock again; in the other order that pause would be undone.
void Mission::OnPlayerReborn() {
    PauseTime(false);
    _state.PlayerReborn();
}

void Mission::Update() { _state.Update(Now()); }

void Mission::LateUpdate() {
    // After the frame's taps, ad events and popups: the next frame already stands still. Only a
    // match under way is asked about (the home screen never freezes).
    const auto phase = _state.GetPhase();
    const bool live = phase == MatchState::Phase::Playing || phase == MatchState::Phase::Won;
    // A hook that is not filled answers false, so a match without an interface is not held by it.
    _state.SetHeld(live && (MatchScreens::Ask(MatchScreens::IsPauseOpen) ||
                            MatchScreens::Ask(MatchScreens::IsIntroCardShown) || IsFullScreenAdShown()));
    ApplyFreeze();
}

void Mission::ApplyFreeze() {
    const bool frozen = _state.IsFrozen();
    // The time scale is written only when the answer changes, not every frame. _appliedFreeze
    // remembers what this Mission last applied, and OnDestroy relies on it to know whether there
    // is a freeze to lift.
    if (frozen == _appliedFreeze) return;
    _appliedFreeze = frozen;
    // Game time stops: the clock, bots, monsters, the player's walk, the cardboard cycle and
    // every booster timer wait on it. Popups and ad cards run on unscaled time.
    engine::Time::SetTimeScale(frozen ? 0.f : 1.f);
}

void Mission::OnDestroy() {
    // A scene left from the pause popup must not leave the next one frozen.
    if (_appliedFreeze) engine::Time::SetTimeScale(1.f);
    _appliedFreeze = false;
}

// Draws among the items not yet complete, and gives null when none is left.
ItemBase* Mission::FindItemRandom() {
    std::vector<ItemBase*> open;
    for (ItemBase* item : Alive(_itemList))
        if (!item->IsComplete()) open.push_back(item);
    return PickRandom(open);
}

// Finds the open item nearest to the player, in a straight line and not along the walkable mesh.
// Null means there is no player or no open item.
ItemBase* Mission::FindItemRandomByDistance() {
    P_Controller* player = Player();
    if (!player) return nullptr;
    const engine::Vector3 from = player->transform()->Position();
    ItemBase* best = nullptr;
    float bestDistance = 0.f;
    for (ItemBase* item : Alive(_itemList)) {
        if (item->IsComplete()) continue;
        float d = engine::Vec::Distance(from, item->transform()->Position());
        // The first open item is taken whatever its distance, so the starting 0 is never compared.
        // The strict test keeps the earlier item when two are equally far.
        if (!best || d < bestDistance) {
            best = item;
            bestDistance = d;
        }
    }
    return best;
}

Closet* Mission::FindClosetRandom() { return PickRandom(Alive(_closetList)); }

Transform* Mission::GetHidePositionRandom() { return PickRandom(Alive(PointHideList)); }

// Draws among the few nearest hide points, so a bot stays in its area without going to the same
// point each time. Tutorial rows ignore the distance and draw from their tagged points; without a
// transform to measure from, the whole list is open.
Transform* Mission::GetHidePositionNear(Transform* me) {
    if (_levelConfig.IsTutorial)
        return PickRandom(TaggedPoints(Tags::WithPlayId(Tags::PointHidePrefix, _levelConfig.PlayId)));
    std::vector<Transform*> points = Alive(PointHideList);
    if (!me) return PickRandom(points);
    const engine::Vector3 from = me->Position();
    std::stable_sort(points.begin(), points.end(), [&from](Transform* a, Transform* b) {
        return engine::Vec::Distance(from, a->Position()) < engine::Vec::Distance(from, b->Position());
    });
    // With 8 points the 3 farthest are dropped; with 4 all stay. The check matters, because
    // resizing a shorter list would fill it up with null pointers that PickRandom could return.
    if (points.size() > static_cast<size_t>(NearHideCount)) points.resize(NearHideCount);
    return PickRandom(points);
}

// Hiders whose object is gone drop out of the draw, and null comes back when nobody is left.
Transform* Mission::GetBotPositionRandom() { return PickRandom(Alive(_botAndPlayerList)); }

void Mission::OnWon() {
    // Seekers go on through a find win; the other rules stop the bots.
    PauseTime(true);
    if (_levelConfig.LevelType != GameEnum::LevelType::FindBaby) StopAllBot(true);
    ShowCameraWin();
}

// Moves the character's CameraWin anchor and not the camera itself. WinRoutine and
// WinFollowRoutine copy the anchor to the camera, so this has to run before them.
void Mission::AimWinCamera(P_Controller& player) {
    // The anchor of the character template is the wanted shot; where the match ended decides
    // whether it sees the winner, so swing round until nothing stands in front.
    Transform* anchor = player.CameraWin.Get();
    if (!anchor) return;
    const Transform* body = player.transform();
    const engine::Vector3 wanted = anchor->Position();
    std::optional<engine::Vector3> place = ClearShot::Find(body, wanted);
    // Boxed in on every side: over the winner, looking down.
    const engine::Vector3 over = body->TransformPoint(engine::Vector3(0.f, 4.f, 0.8f));
    // The overhead spot gets the same search as the wanted one. If that finds nothing either, the
    // spot is used as it is, so there is a shot in every case.
    if (!place) place = ClearShot::Find(body, over);
    const engine::Vector3 at = place ? *place : over;
    // A shift of less than a thousandth of a unit counts as none, and returning here also keeps
    // the rotation the anchor was given in the template.
    if (engine::Vec::Distance(at, wanted) < 1e-3f) return;  // the template's shot as it was made
    anchor->SetPosition(at);
    anchor->SetRotation(ClearShot::LookAtSubject(body, at));
}

// Waits 1 second, shows the winner for 3 and then opens a popup, about 4 seconds after the win.
engine::Routine Mission::WinRoutine() {
    co_await engine::WaitForSeconds{WinDelay};

    SoundUtils::ChooseCharacter(_levelConfig.CharacterType);
    // Looked up after the wait, as the player may have gone in the meantime. The pointer is not
    // used beyond the next wait for the same reason.
    P_Controller* player = Player();
    if (player) AimWinCamera(*player);
    Transform* anchor = player ? player->CameraWin.Get() : nullptr;
    if (GameObject* cam = WinCamera.Get()) {
        cam->SetActive(true);
        if (anchor) {
            cam->transform()->SetPosition(anchor->Position());
            cam->transform()->SetRotation(anchor->Rotation());
        }
    }
    if (player) {
        player->VictoryDance();
        player->ShowName(false);
    }
    StartCoroutine("WinFollowRoutine", WinFollowRoutine());

    co_await engine::WaitForSeconds{WinShowSeconds};

    if (GameObject* cam = WinCamera.Get()) cam->SetActive(false);
    MatchScreens::Controls(false);
    const bool rated = GameSave::IsRate();
    // Both popups are told of a win; IsRate only picks which one opens. With the chosen hook
    // empty, the routine ends with a log line.
    auto& popup = rated ? ShowWinPopup : ShowRatePopup;
    if (popup) {
        popup(GameEnum::EndGameType::Win);
    } else {
        engine::Log::Info("Mission: won, but no ", rated ? "win" : "rating", " popup is hooked up");
    }
}

// Keeps the camera on the anchor while the winner moves. Player, anchor and camera are looked up
// afresh on each pass, since any of them may disappear between two waits; a pass without them
// copies nothing. The loop has no exit of its own.
engine::Routine Mission::WinFollowRoutine() {
    while (true) {
        P_Controller* player = Player();
        Transform* anchor = player ? player->CameraWin.Get() : nullptr;
        if (GameObject* cam = WinCamera.Get(); cam && anchor) {
            cam->transform()->SetPosition(anchor->Position());
            cam->transform()->SetRotation(anchor->Rotation());
        }
        co_await engine::WaitForSeconds{WinFollowInterval};
    }
}
