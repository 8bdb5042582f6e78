#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/BoosterData.h"
#include "data/BoxData.h"
#include "data/DailyRewardData.h"
#include "data/GameData.h"
#include "data/LevelData.h"
#include "data/SkinData.h"
#include "data/WheelData.h"

// The whole saved progress. A sub-record is absent only between reading an old text and
// VexSave::InitData; the models always see all of them.
struct VexConfig {
    std::optional<::GameData> GameData;
    std::optional<::SkinData> SkinData;
    std::optional<::BoxData> BoxData;
    std::optional<::WheelData> WheelData;
    std::optional<::DailyRewardData> DailyRewardData;
    std::optional<::LevelData> LevelData;
    std::optional<::BoosterData> BoosterData;
    bool IsRemoveAds = false;
    bool IsFirst = false;   // first-start set-up has run
    bool IsSecond = false;  // map 4 has been brought to the record
    bool operator==(const VexConfig&) const = default;
};

// Compact JSON in field order; strings that are not valid UTF-8 are written with U+FFFD in place
// of the bad bytes, so a save never fails.
std::string ToJsonText(const VexConfig& config);
// Reads a record; members missing from the text keep their defaults, unknown members are ignored.
// Text that is not JSON or not of the record's shape (wrong types, negative counts, unknown booster
// names) gives false with the reason in `error`, and leaves `out` as it was.
bool FromJsonText(std::string_view text, VexConfig& out, std::string& error);
