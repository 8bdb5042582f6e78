#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadAxis.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Stick.h"
#include "engine/input/Touch.h"

namespace engine {

// Keyboard, mouse, touches, a game controller and the two on-screen sticks, as the game reads
// them during a frame. "Down" and "Up" are true for the one frame in which the change arrived;
// the per-frame part is cleared at the end of every frame (an EndOfFrame loop system).
//
// Screen positions are pixels with the origin at the bottom-left corner and y up.
//
// The window's event pump (or a test) feeds it between frames through the Set/Add calls.
class Input {
public:
    // ---- reading ----
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // came up this frame
    static bool AnyKeyDown();
    // Every press this frame, auto-repeats included, in arrival order (text editing).
    static const std::vector<KeyCode>& KeyPresses();
    // Text typed this frame, UTF-8 as the platform delivered it (not yet cleaned).
    static const std::string& InputString();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseDelta();  // movement this frame, pixels
    static bool MousePresent();   // a mouse position was ever reported

    static int TouchCount();
    static const Touch& GetTouch(int index);  // 0 <= index < TouchCount()
    static const std::vector<Touch>& Touches();

    static bool IsGamepadConnected();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    // The controller's stick alone, with the small dead zone of GetStick. Length at most 1.
    static Vector2 GetGamepadStick(Stick stick);

    // An on-screen joystick's value (zero while nobody drags it).
    static Vector2 OnScreenStick(Stick stick);
    // The stick of the active device: the on-screen joystick while it is off centre, otherwise
    // the controller's stick with a small dead zone. Length at most 1.
    static Vector2 GetStick(Stick stick);

    // "Horizontal" / "Vertical": WASD and arrows plus the left stick, clamped to -1..1.
    // "Mouse X" / "Mouse Y": mouse movement this frame scaled by 0.1.
    // "Mouse ScrollWheel": wheel this frame. Unknown names read 0 (logged once per name).
    // No smoothing: the value is the raw state of this frame.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // Set by the widgets while a text field has focus, so the window can open the text input
    // (on-screen keyboard, input method).
    static bool WantsTextInput();
    static void SetWantsTextInput(bool wants);

    // ---- feeding (window event pump, tests) ----
    static void SetKey(KeyCode key, bool down);
    // An auto-repeat of a key that is held (counts for text editing only).
    static void RepeatKey(KeyCode key);
    static void AddText(std::string_view utf8);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);
    static void AddMouseDelta(Vector2 delta);
    // Convenience: position and delta together, as a pointer moving from its last position.
    static void MoveMouse(Vector2 position);
    static void AddMouseScroll(Vector2 delta);
    // down = true: the finger is on the screen at `position` (begins or moves it);
    // down = false: the finger was lifted at `position`.
    static void SetTouch(int fingerId, Vector2 position, bool down);
    static void CancelTouch(int fingerId);
    static void SetGamepadConnected(bool connected);
    static void SetGamepadButton(GamepadButton button, bool down);
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetOnScreenStick(Stick stick, Vector2 value);
    // Lets go of every key, button and finger (the window lost focus): "Up" reports them.
    static void ReleaseAll();

    // Clears what belongs to one frame (Down/Up, presses, text, deltas, lifted fingers). Runs
    // at the end of every frame; a driver may call it before feeding a frame, it is idempotent.
    static void BeginFrame();
    // Tests: everything back to nothing pressed, no mouse, no controller, the pointer free.
    static void ResetForTests();
};

}  // namespace engine
