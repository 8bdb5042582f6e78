#pragma once
#include "game/GameEnum.h"

// One row of a level table.
struct LevelConfig {
    int Id = 0;      // map number; the match loads "Mission_" followed by it
    int PlayId = 0;  // position of the row in the campaign
    int MaxItem = 0;
    int NumberBaby = 0;
    int NumberAdult = 0;
    int TimeLevel = 0;  // match clock in seconds
    GameEnum::CharacterType CharacterType = GameEnum::CharacterType::Baby;
    GameEnum::BoosterType BoosterType = GameEnum::BoosterType::None;
    GameEnum::LevelType LevelType = GameEnum::LevelType::Collect;
    GameEnum::CollectItemType CollectItemType = GameEnum::CollectItemType::Block;
    bool IsTutorial = false;

    bool operator==(const LevelConfig&) const = default;
};
