#pragma once
#include <string>

#include "data/GameData.h"
#include "game/GameEnum.h"

// The profile part of the record: currencies, name and unlocked maps. Every change saves.
class GameModels {
public:
    static ::GameData& GetData();

    // Adds `value` (negative to spend); the balance never goes below 0 (nor overflows).
    static void SetGold(int value);
    static bool IsEnoughGold(int gold);
    static void SetDiamond(int value);
    static bool IsEnoughDiamond(int value);

    // Stores the name as valid UTF-8 (invalid bytes become U+FFFD), so memory and save agree.
    static void SetName(const std::string& myName);

    // The map's entry, or nullptr. Valid until the next change of the map list.
    static MapOwner* GetOwner(int id);
    static void UnlockMap(int id);
    static bool IsUnlockMap(int id);
    static void AddWinLose(int id, GameEnum::EndGameType type);
};
