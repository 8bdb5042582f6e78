#pragma once

namespace engine {

// Whether the game holds the pointer. While it is captured the pointer is hidden, only its
// motion arrives (Input::MouseDelta; its position stays where it was taken) and the widgets get
// no mouse presses. The window applies it (relative mouse mode) and lets go of it by itself
// when it loses focus or a full-screen ad covers the game; headless it is only this flag.
class Cursor {
public:
    static bool IsCaptured();
    static void SetCaptured(bool captured);
    static void ResetForTests();
};

}  // namespace engine
