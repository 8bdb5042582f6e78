#pragma once

// The player's mouse options, each a key of its own in the preference store.
namespace MouseSettings {

inline constexpr const char* SensitivityKey = "mouse_sensitivity";  // integer percent
inline constexpr const char* InvertYKey = "mouse_invert_y";         // 0 or 1
inline constexpr const char* LookHoldKey = "mouse_look_hold";       // 0 or 1

inline constexpr int DefaultSensitivity = 100;
inline constexpr int MinSensitivity = 10;
inline constexpr int MaxSensitivity = 400;
inline constexpr int SensitivityStep = 10;  // one press of the settings row's - or +

// The stored percent, kept within MinSensitivity..MaxSensitivity (a hand-edited store cannot
// freeze or fling the view); DefaultSensitivity when absent.
int Sensitivity();
void SetSensitivity(int percent);  // stored within the same range
bool InvertY();
void SetInvertY(bool invert);
// "Look while holding the right mouse button" instead of capturing the pointer.
bool LookHold();
void SetLookHold(bool hold);

}  // namespace MouseSettings
