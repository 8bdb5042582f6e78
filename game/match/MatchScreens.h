#pragma once
#include <functional>

namespace engine {
class Transform;
}  // namespace engine

class Mission;

// The in-match interface as the match sees it. The interface fills these hooks when it comes
// alive, each looking its widgets up when called, so the match never names a widget; an empty
// hook does nothing (or answers false).
struct MatchScreens {
    static inline std::function<void(bool)> ShowControls;              // the in-match controls and panels
    static inline std::function<void(engine::Transform*)> PlaceWheel;  // the character wheel
    static inline std::function<void(Mission&)> StartControls;         // counts, mode panel, buttons of a new match
    static inline std::function<void()> ShowTimeUp;                    // the time-up offer
    static inline std::function<void()> ResetDisguise;                 // the cardboard button, after a death
    static inline std::function<bool()> IsPauseOpen;
    static inline std::function<bool()> IsIntroCardShown;

    static void Controls(bool status) {
        if (ShowControls) ShowControls(status);
    }
    static bool Ask(const std::function<bool()>& question) { return question && question(); }
};
