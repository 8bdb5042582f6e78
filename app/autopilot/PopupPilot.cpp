/*
 * Plays the part of a player at the popups: Step finds the first open popup in priority order,
 * picks the button to press there, and presses it once it has stayed pressable for the reaction
 * time. A change of popup runs Leave for the old one, which counts paid videos, then Enter for the
 * new one, which clears the per-show flags. Those flags drive Target, so the choice moves on after
 * a press. Timing uses unscaled time, and a popup that stays open too long sets a stall reason
 * that ends further work.
 */
#include "app/autopilot/PopupPilot.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Button.h"
#include "framework/PopupBase.h"

namespace {

using Kind = PopupPilot::Kind;
// The results first: once they are up, an offer opened late (a death during the win) is moot.
constexpr Kind Kinds[] = {Kind::Rate, Kind::Win, Kind::Lose, Kind::TimeUp, Kind::Reward,
                          Kind::ClaimCost, Kind::UnLockMap, Kind::InputName, Kind::DailyReward, Kind::Spin,
                          Kind::Skin, Kind::Settings, Kind::Pause};
// Seconds between searches for missing popups, and between those for the intro card.
constexpr double LookupInterval = 1.0;

// Searches depth first, so a match deep under an earlier child wins over a direct child that comes
// later.
engine::Transform* FindBelow(engine::Transform* t, std::string_view name) {
    for (engine::Transform* child : t->Children()) {
        if (child->gameObject()->Name() == name) return child;
        if (engine::Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

bool IsOpen(engine::GameObject* root) {
    if (!root || !root->ActiveInHierarchy()) return false;
    PopupBase* base = root->GetComponentInChildren<PopupBase>(true);
    return base && base->IsShow();
}

}  // namespace

// The text is both the object name Root searches for and the label in the log, so a change here
// also changes what is looked up.
const char* PopupPilot::Name(Kind kind) {
    switch (kind) {
        case Kind::Rate: return "PopupRate";
        case Kind::Lose: return "PopupLose";
        case Kind::TimeUp: return "PopupTimeUp";
        case Kind::Win: return "PopupWin";
        case Kind::Reward: return "PopupReward";
        case Kind::ClaimCost: return "PopupClaimCost";
        case Kind::UnLockMap: return "PopupUnLockMap";
        case Kind::InputName: return "PopupInputName";
        case Kind::DailyReward: return "PopupDailyReward";
        case Kind::Spin: return "PopupSpin";
        case Kind::Skin: return "PopupSkin";
        case Kind::Settings: return "PopupSettings";
        case Kind::Pause: return "PopupPause";
        case Kind::None:
        case Kind::Count: break;
    }
    return "";
}

engine::GameObject* PopupPilot::Root(Kind kind, double now) {
    engine::Ref<engine::GameObject>& root = _roots[static_cast<size_t>(kind)];
    // A root that was found is kept; an empty one is searched for only when the shared lookup time
    // has come.
    if (!root && now >= _nextLookup) root.Reset(engine::GameObject::Find(Name(kind)));
    return root.Get();
}

engine::GameObject* PopupPilot::PressableButton(engine::GameObject* root, const char* name) {
    if (!root) return nullptr;
    engine::Transform* t = FindBelow(root->transform(), name);
    if (!t || !t->gameObject()->ActiveInHierarchy()) return nullptr;
    engine::Button* button = t->gameObject()->GetComponent<engine::Button>();
    return button && button->IsInteractable() ? t->gameObject() : nullptr;
}

PopupPilot::Kind PopupPilot::FindShown(double now) {
    Kind shown = Kind::None;
    bool missing = false;
    for (Kind kind : Kinds) {
        engine::GameObject* root = Root(kind, now);
        if (!root) missing = true;
        if (shown == Kind::None && IsOpen(root)) shown = kind;
    }
    // The lookup time moves on after the loop, not in Root, so that every missing popup is
    // searched for in the same frame rather than just the first.
    if (missing && now >= _nextLookup) _nextLookup = now + LookupInterval;
    return shown;
}

const char* PopupPilot::Target() const {
    static const char* Stars[] = {"ButtonExit", "Star1", "Star2", "Star3", "Star4", "Star5"};
    switch (_shown) {
        case Kind::Rate: return _isPressed ? nullptr : Stars[_answers.RateStars < 0 || _answers.RateStars > 5 ? 0 : _answers.RateStars];
        case Kind::Lose:
            // One video try per show: if the popup stays open afterwards, the next target is
            // no-thanks. With MaxContinues at 3, a Lose popup that follows three watched ones goes
            // straight to no-thanks.
            if (_answers.IsWatchOffers && !_isWatchTried && _loseWatched < _answers.MaxContinues) return "ButtonWatch";
            return _isNoThanksPressed ? nullptr : "ButtonNoThanks";
        case Kind::TimeUp:
            if (_answers.IsWatchOffers && !_isWatchTried && _timeUpWatched < _answers.MaxContinues) return "ButtonWatch";
            return _isNoThanksPressed ? nullptr : "ButtonNoThanks";
        case Kind::Win:
            // Only the per-show flag limits this video; MaxContinues does not apply.
            if (_answers.IsWatchOffers && !_isWatchTried) return "ButtonReward";
            return _isNoThanksPressed ? nullptr : "ButtonNoThanks";
        case Kind::InputName: return _isPressed ? nullptr : "ButtonConfirm";
        case Kind::None:
        case Kind::Count: break;
        default: return _isPressed ? nullptr : "ButtonClose";
    }
    return nullptr;
}

void PopupPilot::Enter(Kind kind, double now) {
    _shown = kind;
    _shownAt = now;
    _adSeconds = 0;
    _pressableSince = -1;
    _pressableName.clear();
    _isWatchTried = _isNoThanksPressed = _isPressed = false;
    if (kind == Kind::Lose) ++_loseOffers;
    if (kind == Kind::TimeUp) ++_timeUpOffers;
    if (kind == Kind::Win) _isResultShown = true;
}

void PopupPilot::Leave() {
    // An offer that closed after its video and without no-thanks was paid.
    if (_isWatchTried && !_isNoThanksPressed) {
        if (_shown == Kind::Lose) ++_revives;
        if (_shown == Kind::TimeUp) ++_extraTimes;
    }
    _shown = Kind::None;
}

// There is no reaction delay here, and a tap ends the Step, so the popups wait for as long as the
// card can be tapped.
bool PopupPilot::TapIntroCard(double now) {
    if (!_introCard && now >= _nextCardLookup) {
        _nextCardLookup = now + LookupInterval;
        if (engine::GameObject* holder = engine::GameObject::Find("UI_Tutorial"))
            if (engine::Transform* card = FindBelow(holder->transform(), "Card")) _introCard.Reset(card->gameObject());
    }
    engine::GameObject* card = _introCard.Get();
    if (!card || !card->ActiveInHierarchy()) return false;
    engine::Button* button = card->GetComponent<engine::Button>();
    if (!button) return false;
    engine::Log::Info("Autopilot: the first-match card → tap");
    button->Press();
    return true;
}

void PopupPilot::Step() {
    // A stall is final: nothing resets the reason, so this pilot presses no more buttons.
    if (IsStalled()) return;
    const double now = engine::Time::UnscaledTimeAsDouble();
    if (engine::sdk::AdScreen::Current()) {
        // A viewer watches the ad; the popup waits behind it.
        _adSeconds += engine::Time::UnscaledDeltaTime();
        return;
    }
    if (TapIntroCard(now)) return;
    Kind shown = FindShown(now);
    if (shown != _shown) {
        // Leave reads the flags of the old show, so it has to run before Enter clears them.
        if (_shown != Kind::None) Leave();
        if (shown != Kind::None) Enter(shown, now);
    }
    if (_shown == Kind::None) return;

    const char* target = Target();
    engine::GameObject* root = Root(_shown, now);
    engine::GameObject* button = target ? PressableButton(root, target) : nullptr;
    if (!button) {
        _pressableSince = -1;
    } else if (_pressableSince < 0 || _pressableName != target) {
        // A newly pressable button or a changed target starts its own wait: pressable from 10.0
        // with a reaction time of 0.4, it is pressed on the first frame at or after 10.4. A break
        // in between starts the count again.
        _pressableSince = now;
        _pressableName = target;
    } else if (now - _pressableSince >= _answers.ReactionSeconds) {
        std::string_view name = target;
        if (name == "ButtonWatch" || name == "ButtonReward") {
            _isWatchTried = true;
            if (_shown == Kind::Win) _isResultVideoAsked = true;
            if (_shown == Kind::Lose) ++_loseWatched;
            if (_shown == Kind::TimeUp) ++_timeUpWatched;
        } else if (name == "ButtonNoThanks") {
            _isNoThanksPressed = true;
            if (_shown == Kind::Win) _isResultNoThanks = true;
        } else {
            _isPressed = true;
            if (_shown == Kind::Rate) _ratedStars = _answers.RateStars;
        }
        _pressableSince = -1;
        engine::Log::Info("Autopilot: ", Name(_shown), " → ", target);
        button->GetComponent<engine::Button>()->Press();
        return;
    }
    // Ad time is taken off: opened at 100, with 25 seconds of ads and a limit of 30, the popup
    // stalls only after 155. A press does not restart this clock.
    if (now - _shownAt - _adSeconds > _answers.StallSeconds) {
        _stallReason = std::string(Name(_shown)) + " open for " + std::to_string(static_cast<int>(_answers.StallSeconds)) +
                       " s without " + (target ? "its button \"" + std::string(target) + "\"" : std::string("closing"));
        engine::Log::Error("Autopilot: ", _stallReason);
    }
}
