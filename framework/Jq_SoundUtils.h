#pragma once

// The interface's sounds, one fixed name per shortcut, at the manager's sound volume.
class Jq_SoundUtils {
public:
    static void Open();
    static void Close();
    static void ClickButtonLow();
    static void ClickButtonHigh();
    static void ClickButtonPurchase();
};
