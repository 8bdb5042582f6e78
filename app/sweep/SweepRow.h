#pragma once
#include <optional>
#include <string>

#include "game/LevelConfig.h"

// The worker's side of a sweep: the record a sweep match starts from.
namespace SweepRow {

// Parses "campaign:R" or "role:R" (R within its table); on a bad value returns false and fills `error`.
bool Parse(const std::string& text, std::string& table, int& row, std::string& error);

// Writes a fresh record placed at the row, so the next game scene plays it. A role row is
// played on the map of a campaign row after the tutorial, chosen by the row and the seed so
// the seeds of one role row visit different maps; the role row itself is returned, to be
// bought for the match once the game scene is up.
std::optional<LevelConfig> PlaceRecord(const std::string& table, int row, unsigned seed);

}  // namespace SweepRow
