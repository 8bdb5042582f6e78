#pragma once

union SDL_Event;

namespace engine {

// Turns the window library's events into Input state. The window's event pump calls
// HandleEvent for every event before stepping the frame, and SyncTextInput and SyncCursor once per frame.
class SdlInputBridge {
public:
    // true when the event was input (keys, text, mouse, touch, controller, focus).
    static bool HandleEvent(const SDL_Event& event);
    // Opens or closes the platform's text input to match Input::WantsTextInput().
    static void SyncTextInput();
    // Puts the pointer into relative mode (hidden, motion only) or out of it to match
    // Cursor::IsCaptured(). Once per frame, after the game's step.
    static void SyncCursor();
    // Opens the first controller already plugged in (call once after the window is up).
    static void OpenControllers();
    static void CloseControllers();
};

}  // namespace engine
