/*
 * Reads and writes the mouse options through PlayerPrefs, with sensitivity clamped on both sides,
 * so SetSensitivity(500) stores 400.
 */
#include "game/player/MouseSettings.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace MouseSettings {

int Sensitivity() {
    return std::clamp(engine::PlayerPrefs::GetInt(SensitivityKey, DefaultSensitivity), MinSensitivity, MaxSensitivity);
}

void SetSensitivity(int percent) {
    engine::PlayerPrefs::SetInt(SensitivityKey, std::clamp(percent, MinSensitivity, MaxSensitivity));
}

// Flags are kept as integers: a non-zero value reads as true, while the setter writes just 0 or 1.
bool InvertY() { return engine::PlayerPrefs::GetInt(InvertYKey) != 0; }
void SetInvertY(bool invert) { engine::PlayerPrefs::SetInt(InvertYKey, invert ? 1 : 0); }
bool LookHold() { return engine::PlayerPrefs::GetInt(LookHoldKey) != 0; }
void SetLookHold(bool hold) { engine::PlayerPrefs::SetInt(LookHoldKey, hold ? 1 : 0); }

}  // namespace MouseSettings
