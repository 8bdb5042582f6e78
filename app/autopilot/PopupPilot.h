#pragma once
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "app/autopilot/PopupAnswers.h"

// Presses the buttons of the end-of-match popups by their names once they are on screen, and
// keeps count of what the answers paid; closes any home popup in the way. Knows the popups only
// by their object and button names.
class PopupPilot {
public:
    // The end-of-match popups, then the home popups a player closes before playing (top first).
    enum class Kind { None,
                      Rate,
                      Lose,
                      TimeUp,
                      Win,
                      Reward,
                      ClaimCost,
                      UnLockMap,
                      InputName,
                      DailyReward,
                      Spin,
                      Skin,
                      Settings,
                      Pause,
                      Count };

    explicit PopupPilot(PopupAnswers answers = {}) : _answers(answers) {}

    // One frame: looks at the popups, presses at most one button.
    void Step();

    Kind Shown() const { return _shown; }
    bool IsStalled() const { return !_stallReason.empty(); }
    const std::string& StallReason() const { return _stallReason; }

    int Revives() const { return _revives; }        // revive videos that paid
    int ExtraTimes() const { return _extraTimes; }  // 30-second videos that paid
    int LoseOffers() const { return _loseOffers; }
    int TimeUpOffers() const { return _timeUpOffers; }
    int RatedStars() const { return _ratedStars; }  // -1: not asked; 0: closed
    bool IsResultShown() const { return _isResultShown; }
    // The results popup's video was asked for and its no-thanks was not pressed: once the popup
    // has closed, the video paid.
    bool IsResultVideo() const { return _isResultVideoAsked && !_isResultNoThanks; }

    static const char* Name(Kind kind);

private:
    engine::GameObject* Root(Kind kind, double now);
    // The button `name` below `root`, if it is on screen and can be pressed.
    static engine::GameObject* PressableButton(engine::GameObject* root, const char* name);
    Kind FindShown(double now);
    // The first-match card over the controls: a player taps it away. True when it was tapped.
    bool TapIntroCard(double now);
    const char* Target() const;
    void Enter(Kind kind, double now);
    void Leave();

    PopupAnswers _answers;
    std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(Kind::Count)> _roots;
    double _nextLookup = 0;  // popups missing from the scene are looked for again only now and then
    engine::Ref<engine::GameObject> _introCard;
    double _nextCardLookup = 0;
    Kind _shown = Kind::None;
    double _shownAt = 0;
    double _adSeconds = 0;  // time of this show spent under a full-screen ad
    double _pressableSince = -1;
    std::string _pressableName;
    bool _isWatchTried = false;
    bool _isNoThanksPressed = false;
    bool _isPressed = false;  // the rating prompt's one answer
    std::string _stallReason;
    int _revives = 0;
    int _extraTimes = 0;
    int _loseOffers = 0;
    int _timeUpOffers = 0;
    int _loseWatched = 0;
    int _timeUpWatched = 0;
    int _ratedStars = -1;
    bool _isResultShown = false;
    bool _isResultVideoAsked = false;
    bool _isResultNoThanks = false;
};
