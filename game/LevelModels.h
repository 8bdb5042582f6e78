#pragma once
#include <optional>
#include <vector>

#include "data/LevelData.h"
#include "game/LevelConfig.h"

// The campaign and role tables, and the saved progress through them.
class LevelModels {
public:
    static const std::vector<LevelConfig>& DataList();      // the campaign, 55 rows
    static const std::vector<LevelConfig>& DataRoleList();  // rows of a bought role, 28
    static ::LevelData& GetData();

    static std::optional<LevelConfig> GetLevelByPlayId(int playId);
    static std::vector<LevelConfig> GetMapLevel(int mapId);
    // A random campaign row from play id 5 on: the tutorial and the first levels are not replayed.
    static LevelConfig GetLevelRandom();
    static std::optional<LevelConfig> GetLevelByChooseYourRole(GameEnum::CharacterType type);
    // The map's progress entry, or nullptr. Valid until the next change of the list.
    static LevelOwner* GetOwner(int mapId);
    // Advances the campaign by one when `playId` is the saved next level.
    static void PassLevel(int playId);
    // Per-map progress: the level after `playId`, kept within the map's rows.
    static void PassLevel(int mapId, int playId);
    static bool IsEndLevel();
    // Where `row` stands among its map's rows (0 first); -1 when it is not a campaign row.
    static int MapIndex(const LevelConfig& row);

    static constexpr int FirstRandomPlayId = 5;
};
