#pragma once
#include <string>

// The player's desktop settings, each its own key in the preference store, read with a safe
// default when missing or bad (a value of the wrong type or outside its range is bad; it is
// logged once and the default is used, the stored value is left as it is).
namespace GameSettings {

inline constexpr const char* MusicVolumeKey = "music_volume";  // 0..100 percent, default 100
inline constexpr const char* SoundVolumeKey = "sound_volume";  // 0..100 percent, default 100
inline constexpr const char* FullscreenKey = "fullscreen";     // 0 or 1, default 0
inline constexpr const char* WindowWidthKey = "window_width";  // pixels, default 1280
inline constexpr const char* WindowHeightKey = "window_height";

inline constexpr int DefaultVolume = 100;
inline constexpr int DefaultWindowWidth = 1280;
inline constexpr int DefaultWindowHeight = 720;
inline constexpr int MinWindowWidth = 320, MinWindowHeight = 180;
inline constexpr int MaxWindowSide = 16384;

int MusicVolume();
int SoundVolume();
// Clamped to 0..100; stored, and applied to the audio mixer at once.
void SetMusicVolume(int percent);
void SetSoundVolume(int percent);
// The stored volumes into the audio mixer (at start).
void ApplyVolumes();

bool Fullscreen();
void SetFullscreen(bool fullscreen);

struct WindowSize {
    int Width;
    int Height;
};
WindowSize Window();
// Sizes outside the allowed range are not stored.
void SetWindow(WindowSize size);

}  // namespace GameSettings
