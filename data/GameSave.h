#pragma once

// Settings kept under their own preference keys.
class GameSave {
public:
    static void BloodOn();
    static void BloodOff();
    static bool IsBloodOn();
    static void SlowMotionOn();
    static void SlowMotionOff();
    static bool IsSlowMotion();
    static void Rate();
    static bool IsRate();
};
