#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Reads a record as far as it reads; members missing from the text keep their defaults, unknown
// members are ignored. A member that does not read takes its default (a wrong type), is clamped
// (a negative count to 0, a number beyond 32 bits to its bound, a fraction cut to a whole number) or
// is dropped (a list element of the wrong kind, a booster of an unknown name); bytes that are not
// UTF-8 become U+FFFD. Each repair is listed in `repairs`. Only text that is not a JSON object gives
// false (with the reason in `error`), leaving `out` as it was.
bool FromJsonText(std::string_view text, VexConfig& out, std::string& error, std::vector<std::string>& repairs);
// Strict: also false, with the first repair as the reason, when anything needed repair.
bool FromJsonText(std::string_view text, VexConfig& out, std::string& error);
