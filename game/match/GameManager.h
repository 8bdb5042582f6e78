#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"
#include "game/GameEnum.h"
#include "game/LevelConfig.h"

class BotAdult;
class BotBaby;
class ItemBase;
class P_Controller;

// Match-scene manager: picks the level row, creates the level template and holds the character, item and bot templates.
class GameManager : public SingletonGame<GameManager> {
public:
    bool IsTest = false;                                   // start-up wipes the preferences and loads no level template
    std::vector<engine::Ref<P_Controller>> CharacterList;  // one player-character template per CharacterType
    std::vector<engine::Ref<ItemBase>> ItemList;
    std::vector<engine::Ref<BotBaby>> BabyList;
    std::vector<engine::Ref<BotBaby>> ThiefList;  // hiding bots used as thieves on police levels
    std::vector<engine::Ref<BotAdult>> AdultList;
    GameEnum::CharacterType ChooseRoleType = GameEnum::CharacterType::None;  // role bought in the role popup
    std::optional<LevelConfig> ChooseRoleLevelConfig;                        // role-table row; empty unless a role was bought


    const LevelConfig& GetLevelConfig() const { return _levelConfig; }
    // This match was chosen on a map card: it plays and advances that map's own progress.
    bool IsMapMatch() const { return _isMapMatch; }
    // The level object created at start-up (empty in test mode or when the row's map has no template).
    engine::GameObject* Level() const { return _level.Get(); }
    static std::string LevelTemplatePath(int mapId) { return "Mission_" + std::to_string(mapId); }
    void Awake() override;

private:
    void TestStartUp();
    void ChooseLevel();
    void CreateLevelTemplate();

    bool ChooseMapLevel(int mapId);

    LevelConfig _levelConfig;
    bool _isMapMatch = false;
    engine::Ref<engine::GameObject> _level;
};
