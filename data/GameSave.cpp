/*
 * Stores three on/off flags as integers in PlayerPrefs, apart from the VexConfig record. A flag
 * counts as on only when the stored number is exactly 1.
 */
#include "data/GameSave.h"

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// These strings name values already on players' devices; renaming one would lose that setting.
constexpr const char* BloodKey = "setting_blood";
constexpr const char* SlowMotionKey = "setting_slow_motion";
constexpr const char* RatingKey = "rating";
}  // namespace

void GameSave::BloodOn() { PlayerPrefs::SetInt(BloodKey, 1); }
void GameSave::BloodOff() { PlayerPrefs::SetInt(BloodKey, 0); }
bool GameSave::IsBloodOn() { return PlayerPrefs::GetInt(BloodKey) == 1; }
void GameSave::SlowMotionOn() { PlayerPrefs::SetInt(SlowMotionKey, 1); }
void GameSave::SlowMotionOff() { PlayerPrefs::SetInt(SlowMotionKey, 0); }
bool GameSave::IsSlowMotion() { return PlayerPrefs::GetInt(SlowMotionKey) == 1; }
void GameSave::Rate() { PlayerPrefs::SetInt(RatingKey, 1); }
bool GameSave::IsRate() { return PlayerPrefs::GetInt(RatingKey) == 1; }
