#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

class MatchState;

// What the three mode panels share: the panel, the pointing-hand hint shown for its first
// seconds, and the match clock as the match state tells it. The panels only show the match;
// its clock and its end belong to the match state. Instantiated for the collect, find and hide
// panels.
template <class Panel_>
class UI_ModePanel : public SingletonGame<Panel_> {
public:
    static constexpr float HandSeconds = 6.f;

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> Hand;  // pointing-hand hint
    engine::Ref<engine::Text> TxtTimer;

    // Shows the panel over the running match and follows its clock.
    void Show();
    // Stops the hint; the panel shows the last time it was told.
    void Stop();
    // Seconds the panel shows.
    int32_t TotalTime() const { return _shownTime; }

protected:
    // The rule's own part of Show (titles, counters), with the match's state.
    virtual void ShowRule(MatchState& state) = 0;
    // Restarts the hint for its full time.
    void RestartHand();

private:
    engine::Routine HandRoutine();
    void ShowTime(int32_t seconds);

    int32_t _shownTime = 0;
};
