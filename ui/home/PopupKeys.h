#pragma once

#include "framework/MonoBase.h"

// The keyboard and a controller on the popups: Escape (or B) presses the close button of the
// topmost popup; with none open during a match, Escape first gives back a captured pointer and
// then (or Start at once) opens the pause popup;
// Start on the open pause resumes. Enter presses the topmost popup's confirm button (the
// confirm dialog's yes, the name popup's confirm). A popup without such a button is left alone.
class PopupKeys : public MonoBase {
public:
    void Update() override;

    // One press of each; each reports whether it did something.
    static bool PressBack();
    static bool PressConfirm();
    static bool PressStart();
};
