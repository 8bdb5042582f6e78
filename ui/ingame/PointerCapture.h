#pragma once

#include "framework/MonoBase.h"

// Holds the pointer for mouse look while a match runs in keyboard mode, and gives it back for
// everything else. A click into the world (not on a widget) takes it, and so does the first
// movement key of the match; Escape (PopupKeys), a popup, a full-screen ad, the tutorial card,
// losing focus and the end of the match give it back, and only a click into the world takes it
// again.
// Outside a match the pointer is never held. With "look while holding the right mouse button"
// it is held exactly while that button is. The decision is made after the frame's updates, so
// it takes effect from the next frame on.
class PointerCapture : public MonoBase {
public:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The player plays a match with the keyboard and mouse on the device's own input, alive and
    // not yet won: the time when the view may follow the mouse.
    static bool IsKeyboardMatchRunning();
    // Something of the interface wants the pointer: a popup, a full-screen ad, the tutorial card.
    static bool IsInterfaceInTheWay();

private:
    bool _tookByKey = false;  // the first movement key has taken the pointer in this match
};
