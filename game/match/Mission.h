#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameEnum.h"
#include "game/LevelConfig.h"
#include "game/match/MatchState.h"

class BotAdult;
class BotBaby;
class Closet;
class ItemBase;
class P_Controller;

// The match on a level template: places the wheel, spawns items and bots, wires the win rules, time control and world queries.
class Mission : public SingletonGame<Mission> {
public:
    engine::Ref<engine::GameObject> ArrowTutorialPref;  // arrow hung over each hiding bot of the first tutorial level
    engine::Ref<engine::GameObject> WinCamera;
    std::vector<engine::Ref<engine::Transform>> PointChooseList;     // candidate places for the character wheel
    std::vector<engine::Ref<engine::Transform>> PointSpawnBabyList;  // hiding bots, and the player when it plays a child
    std::vector<engine::Ref<engine::Transform>> PointSpawnAdultList;
    std::vector<engine::Ref<engine::Transform>> PointSpawnItemList;
    std::vector<engine::Ref<engine::Transform>> PointHideList;
    std::vector<engine::Ref<engine::GameObject>> TutObjectList;  // entry i belongs to the tutorial level with play id i
    // Monsters and traps the first rows (play ids 0 to 3) play without: the tutorial teaches first.
    std::vector<engine::Ref<engine::GameObject>> FirstRowsOffList;
    static constexpr int LastFirstRowPlayId = 3;

    // The win sequence ends in one of these (the rating prompt when the player has not rated yet).
    // The end-of-match popups fill them; while empty the call is only logged.
    static inline std::function<void(GameEnum::EndGameType)> ShowWinPopup;
    static inline std::function<void(GameEnum::EndGameType)> ShowRatePopup;

    const LevelConfig& GetLevelConfig() const { return _levelConfig; }
    const std::vector<engine::Ref<ItemBase>>& GetItemList() const { return _itemList; }
    const std::vector<engine::Ref<BotAdult>>& GetBotAdultList() const { return _botAdultList; }
    const std::vector<engine::Ref<engine::Transform>>& GetBotAndPlayerList() const { return _botAndPlayerList; }
    bool IsWin() const { return _isWin; }
    const std::vector<engine::Ref<BotBaby>>& GetBotBabyList() const { return _botBabyList; }
    // The clock, the counts and the end conditions of this match.
    MatchState& State() { return _state; }
    const MatchState& State() const { return _state; }
    // Whether the match stands still (pause popup, intro card, full-screen ad): game time stops.
    bool IsFrozen() const { return _state.IsFrozen(); }
    static bool IsMatchFrozen() { return HasInstance() && Instance()->IsFrozen(); }
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Init();
    void SetUpChooseCharacter();
    void ConfigCloset();
    void StartGame();
    void SetPositionBabyHideSpawn();
    void SpawnItems();
    void SpawnBaby();
    void SpawnAdult();
    void AddTime(int time);
    void PauseTime(bool status);
    void StopAllBot(bool status);
    void StopAllMonster(bool status);
    void ShowCameraWin();
    // Places the player's win anchor where it sees the player with nothing in front.
    static void AimWinCamera(P_Controller& player);
    void PassLevel();
    // The results are on screen: the outcome is recorded on the map and the level passed.
    void FinishMatch(GameEnum::EndGameType type);
    // The player's own death and rebirth, as the match counts them.
    void OnPlayerDeath();
    void OnPlayerReborn();
    ItemBase* FindItemRandom();
    ItemBase* FindItemRandomByDistance();
    Closet* FindClosetRandom();
    engine::Transform* GetHidePositionRandom();
    engine::Transform* GetHidePositionNear(engine::Transform* me);
    engine::Transform* GetBotPositionRandom();

private:
    void OnWon();
    void ApplyFreeze();
    void NameWanderers();
    void MarkForLocator();
    void MarkNearbyOutlines();
    engine::Routine WinRoutine();
    engine::Routine WinFollowRoutine();
    std::vector<engine::Transform*> SpawnPoints(const std::vector<engine::Ref<engine::Transform>>& list,
                                                const char* tutorialPrefix) const;
    BotBaby* SpawnBabyAt(BotBaby* prefab, const std::vector<engine::Transform*>& points);
    BotAdult* SpawnAdultAt(BotAdult* prefab, const std::vector<engine::Transform*>& points);

    int _indexSpawnItem = 0;
    int _indexSpawnBaby = 0;
    int _indexSpawnAdult = 0;
    std::vector<engine::Ref<ItemBase>> _itemList;
    std::vector<engine::Ref<Closet>> _closetList;
    std::vector<engine::Ref<BotBaby>> _botBabyList;
    std::vector<engine::Ref<BotAdult>> _botAdultList;
    std::vector<engine::Ref<engine::Transform>> _botAndPlayerList;  // targets for seeking bots
    std::vector<std::string> _nameBots;
    LevelConfig _levelConfig;
    bool _isWin = false;  // the win sequence runs once per match
    bool _isFinished = false;
    bool _appliedFreeze = false;  // this match set the time scale to 0
    MatchState _state;
};
