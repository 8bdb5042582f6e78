/*
 * Reads and writes the player's settings as integers in the preference store and passes volumes on
 * to the audio mixer. Getters go through ReadInt, which checks the range on every read; setters
 * limit or reject their input first and then use StoreIfChanged. The mixer takes fractions, so
 * percentages are divided by 100 on the way.
 */
#include "framework/GameSettings.h"

#include <algorithm>
#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The stored integer when it is one and within [min, max]; else the default, with one warning
// per key and value in the log.
int ReadInt(const char* key, int min, int max, int fallback) {
    if (!engine::PlayerPrefs::HasKey(key)) return fallback;
    // The smallest int, used as the fallback that reveals a non-integer entry. It lies below every
    // range used here, so it can't pass for a valid setting.
    constexpr int NotANumber = -2147483647 - 1;
    int value = engine::PlayerPrefs::GetInt(key, NotANumber);
    if (value != NotANumber && value >= min && value <= max) return value;
    static std::set<std::string> warned;
    std::string shown = value == NotANumber ? "\"" + engine::PlayerPrefs::GetString(key) + "\"" : std::to_string(value);
    // insert reports true only for a new "key=value" text, so repeated reads stay quiet while a
    // different bad value is logged again.
    if (warned.insert(std::string(key) + "=" + shown).second)
        engine::Log::Warning("Settings: ", key, " = ", shown, " is not a whole number from ", min, " to ", max,
                             "; using ", fallback);
    return fallback;
}

void StoreIfChanged(const char* key, int value) {
    // Every write is durable: an unchanged value costs no disk write.
    if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, value + 1) == value) return;
    engine::PlayerPrefs::SetInt(key, value);
}

}  // namespace

int GameSettings::MusicVolume() { return ReadInt(MusicVolumeKey, 0, 100, DefaultVolume); }
int GameSettings::SoundVolume() { return ReadInt(SoundVolumeKey, 0, 100, DefaultVolume); }

void GameSettings::SetMusicVolume(int percent) {
    // Clamped before storing so that MusicVolume accepts the value later: 150 is stored as 100 and
    // reaches the mixer as 1.0.
    percent = std::clamp(percent, 0, 100);
    StoreIfChanged(MusicVolumeKey, percent);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music, static_cast<float>(percent) / 100.f);
}

void GameSettings::SetSoundVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    StoreIfChanged(SoundVolumeKey, percent);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Effects, static_cast<float>(percent) / 100.f);
}

void GameSettings::ApplyVolumes() {
    engine::AudioMixer::SetVolume(engine::AudioGroup::Music, static_cast<float>(MusicVolume()) / 100.f);
    engine::AudioMixer::SetVolume(engine::AudioGroup::Effects, static_cast<float>(SoundVolume()) / 100.f);
}

bool GameSettings::Fullscreen() { return ReadInt(FullscreenKey, 0, 1, 0) == 1; }
void GameSettings::SetFullscreen(bool fullscreen) { StoreIfChanged(FullscreenKey, fullscreen ? 1 : 0); }

GameSettings::WindowSize GameSettings::Window() {
    // Each side falls back on its own: a bad width becomes 1280 while a valid stored height is
    // kept.
    int width = ReadInt(WindowWidthKey, MinWindowWidth, MaxWindowSide, DefaultWindowWidth);
    int height = ReadInt(WindowHeightKey, MinWindowHeight, MaxWindowSide, DefaultWindowHeight);
    return {width, height};
}

void GameSettings::SetWindow(WindowSize size) {
    // Both sides are checked before either is written, so 300 x 720 changes neither key.
    if (size.Width < MinWindowWidth || size.Height < MinWindowHeight || size.Width > MaxWindowSide ||
        size.Height > MaxWindowSide)
        return;
    StoreIfChanged(WindowWidthKey, size.Width);
    StoreIfChanged(WindowHeightKey, size.Height);
}
