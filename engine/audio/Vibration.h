#pragma once

namespace engine {

// The device's short standard vibration. Desktops have no motor, so it only counts the requests
// (tests read the count).
class Vibration {
public:
    static void Vibrate();
    static int Count();
    static void ResetCount();
};

}  // namespace engine
