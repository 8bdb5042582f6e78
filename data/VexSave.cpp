/*
 * Keeps the player's progress as one JSON text in the preference store, with a few small flags
 * under keys of their own. A load parses that text into a new record, backs up the original when
 * some or all of it does not read, swaps the record into the shared static and fills in absent
 * sub-records. Both start routines load first and then run one-time steps guarded by flags inside
 * the record. The models change the shared record in place, and each save writes the whole of it
 * again.
 */
#include "data/VexSave.h"

#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/WheelModels.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/JsonUtils.h"
#include "framework/SoundManager.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* FirstTutorialKey = "first_tutorial";
constexpr const char* FirstPlayKey = "first_play_mission";
constexpr const char* TutorialCollectItemKey = "tutorial_collect_item";
constexpr const char* HandTutorialPrefix = "hand_tutorial_";
constexpr const char* CameraDistanceKey = "setting_camera_distance";

bool IsFlagSet(const std::string& key) { return PlayerPrefs::GetInt(key) == 1; }
}  // namespace

::VexConfig VexSave::VexConfig;
std::string VexSave::_lastCorruptKey;
bool VexSave::_isRepaired = false;

void VexSave::LoadVexConfig() {
    // Both values describe the latest load only, so a second load must not inherit the result of
    // the first.
    _lastCorruptKey.clear();
    _isRepaired = false;
    ::VexConfig loaded;
    // Three cases follow: a stored text, a stored value of another kind, and no key at all, where
    // the store may still list an entry it set aside.
    if (PlayerPrefs::HasString(VexConfigKey)) {
        const std::string text = PlayerPrefs::GetString(VexConfigKey);
        std::string reason;
        std::vector<std::string> repairs;
        if (text.empty()) {
            // a new record
        } else if (!FromJsonText(text, loaded, reason, repairs)) {
            KeepUnreadable(text, reason);
        } else if (!repairs.empty()) {
            std::string list;
            for (const std::string& repair : repairs) list += (list.empty() ? "" : "; ") + repair;
            // The backup is made here because the record is only repaired in memory; _isRepaired
            // tells Init to write it back.
            const std::string key = KeepOriginal(text);
            _isRepaired = true;
            engine::Log::Warning("VexSave: parts of the saved record under \"", VexConfigKey, "\" cannot be read (",
                                 list, "); kept the original text under \"", key, "\" and every part that reads");
        }
    } else if (PlayerPrefs::HasKey(VexConfigKey)) {
        // The number is turned into text so that it fits the same backup path: a stored 7 is kept
        // as "7".
        KeepUnreadable(std::to_string(PlayerPrefs::GetInt(VexConfigKey)), "a number, not the record's text");
    } else {
        for (const auto& entry : PlayerPrefs::SetAsideEntries()) {
            if (entry.Key != VexConfigKey) continue;
            // With a value the text can be backed up like any other; without one, the warning can
            // only name the quarantined file.
            if (!entry.Value.empty()) {
                KeepUnreadable(entry.Value, entry.Reason);
            } else {
                engine::Log::Warning("VexSave: the saved record under \"", VexConfigKey, "\" cannot be read (",
                                     entry.Reason, "); it is kept in ", PlayerPrefs::LastQuarantinedFile(),
                                     "; started a fresh record");
            }
        }
    }
    VexConfig = std::move(loaded);
    InitData();
}

std::string VexSave::KeepOriginal(const std::string& text) {
    // The next save replaces "vexConfig"; the player's old text must survive that, once.
    std::string key = CorruptKey;
    // Stops at the first key that is free or already holds this same text. If "vexConfig.corrupt"
    // holds another text, ".2" is tried next, then ".3", so a different backup is not overwritten
    // and loading the same broken text twice adds no second copy.
    for (int n = 2; PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key) != text; ++n)
        key = std::string(CorruptKey) + "." + std::to_string(n);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, text);
    _lastCorruptKey = key;
    return key;
}

void VexSave::KeepUnreadable(const std::string& text, const std::string& reason) {
    const std::string key = KeepOriginal(text);
    engine::Log::Warning("VexSave: the saved record under \"", VexConfigKey, "\" cannot be read (", reason,
                         "); kept it under \"", key, "\" and started a fresh record");
}

void VexSave::InitData() {
    // Only absent parts are created, so data that was just loaded stays as it is.
    if (!VexConfig.GameData) VexConfig.GameData.emplace();
    if (!VexConfig.DailyRewardData) VexConfig.DailyRewardData.emplace();
    if (!VexConfig.SkinData) VexConfig.SkinData.emplace();
    if (!VexConfig.BoxData) VexConfig.BoxData.emplace();
    if (!VexConfig.WheelData) VexConfig.WheelData.emplace();
    if (!VexConfig.LevelData) VexConfig.LevelData.emplace();
    if (!VexConfig.BoosterData) VexConfig.BoosterData.emplace();
}

void VexSave::SaveVexConfig() { PlayerPrefs::SetString(VexConfigKey, JsonUtils::ExportDataString(VexConfig)); }

void VexSave::SwitchSoundsOn() {
    // A switch the player has set stays: a fresh record after a broken one is no fresh install.
    if (!PlayerPrefs::HasKey(SoundManager::MusicKey)) SoundManager::MusicOn();
    if (!PlayerPrefs::HasKey(SoundManager::SoundKey)) SoundManager::SoundOn();
}

void VexSave::Init() {
    // The buys, unlocks and setters below trigger saves of their own, so the batch is a named
    // local that lives until the function returns.
    engine::PlayerPrefs::Batch saves;  // the first start's steps reach the disk together
    LoadVexConfig();
    // IsFirst is true once the first start is done. SetFirst comes last, so these steps run again
    // if an earlier attempt did not reach it.
    if (!VexConfig.IsFirst) {
        SwitchSoundsOn();
        SkinModels::Buy(0);
        BoxModels::Buy(0);
        for (int map : {0, 1, 2, 4}) GameModels::UnlockMap(map);  // map 3 stays locked
        WheelModels::CanSpin(true);
        SetFirst();
    }
    // SetFirst leaves IsSecond alone, so a record that has just had its first start passes through
    // here too.
    if (!VexConfig.IsSecond) {
        GameModels::UnlockMap(4);  // records from before map 4 existed
        SetSecond();
    }
    // The original is kept; the repaired record replaces it now, so the next start reads cleanly.
    if (_isRepaired) SaveVexConfig();
}

void VexSave::InitTest() {
    engine::PlayerPrefs::Batch saves;
    LoadVexConfig();
    // A record past its first start is left as loaded; the full set-up needs one where IsFirst is
    // still false.
    if (VexConfig.IsFirst) return;
    SwitchSoundsOn();
    for (int id = 0; id <= 15; ++id) SkinModels::Buy(id);
    for (int id = 0; id <= 5; ++id) BoxModels::Buy(id);
    for (int map : {0, 1, 2, 3, 4}) GameModels::UnlockMap(map);
    WheelModels::CanSpin(true);
    SetFirst();
}

void VexSave::RemoveAds() {
    VexConfig.IsRemoveAds = true;
    SaveVexConfig();
}

void VexSave::SetFirst() {
    VexConfig.IsFirst = true;
    SaveVexConfig();
}

void VexSave::SetSecond() {
    VexConfig.IsSecond = true;
    SaveVexConfig();
}

// The settings below have their own keys, so they work without a loaded record and outlast its
// replacement.
void VexSave::SetCameraDistanceIndex(int index) { PlayerPrefs::SetInt(CameraDistanceKey, index); }
int VexSave::GetSettingCameraDistanceIndex() { return PlayerPrefs::GetInt(CameraDistanceKey); }
void VexSave::SetTutorialCollectItem() { PlayerPrefs::SetInt(TutorialCollectItemKey, 1); }
bool VexSave::IsTutorialCollectItem() { return IsFlagSet(TutorialCollectItemKey); }
void VexSave::SetFirstPlay() { PlayerPrefs::SetInt(FirstPlayKey, 1); }
bool VexSave::IsFirstPlay() { return IsFlagSet(FirstPlayKey); }
void VexSave::SetFirstTutorial() { PlayerPrefs::SetInt(FirstTutorialKey, 1); }
bool VexSave::IsFirstTutorial() { return IsFlagSet(FirstTutorialKey); }
// Each id gets a separate key: id 3 is stored under "hand_tutorial_3".
void VexSave::SetHandTutorial(int id) { PlayerPrefs::SetInt(HandTutorialPrefix + std::to_string(id), 1); }
bool VexSave::IsHandTutorial(int id) { return IsFlagSet(HandTutorialPrefix + std::to_string(id)); }
const std::string& VexSave::LastCorruptKey() { return _lastCorruptKey; }
