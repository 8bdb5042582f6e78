#pragma once
#include <cstdint>

#include "game/GameAction.h"
#include "game/GameEnum.h"
#include "game/LevelConfig.h"

// The rules of one match: the clock, the hiders left, the items picked up, and when the match is
// won or timed out. Mission drives it on game time; the in-match interface only shows it and
// listens to its notifications.
class MatchState {
public:
    enum class Phase {
        Waiting,  // before the character is chosen
        Playing,  // from StartGame; a dead player still waits for the lose offer
        Won,      // the win sequence runs; nothing more decides the match
        Ended,    // the results are on screen
    };

    GameAction<int32_t> ClockChanged;       // seconds left, after every tick and every added time
    GameAction<int32_t> HidersLeftChanged;  // after every change of the hiders-left count
    GameAction<int32_t> ItemsChanged;       // items picked up so far
    GameAction<> TimeUp;                    // the clock ran out on a collect or find row
    GameAction<> Won;                       // once per match

    // The row's counts and time, the clock not yet running (the level waits for the character).
    void Prepare(const LevelConfig& row);
    // Starts the clock at the row's time; `now` is game time.
    void Begin(const LevelConfig& row, double now);
    // Ticks the clock once per whole second of game time after Begin (or AddTime).
    void Update(double now);
    // Seconds more, restarting the clock (also after it ran out).
    void AddTime(int seconds, double now);
    // Paused seconds are skipped, not made up.
    void SetClockPaused(bool status) { _isClockPaused = status; }

    void HiderCaught();
    void ItemPicked();
    void PlayerDied();
    void PlayerReborn();
    // The results popup opened.
    void End() { _phase = Phase::Ended; }

    // Whether something the player cannot play through is on screen (pause popup, intro card,
    // full-screen ad); set by Mission every frame.
    void SetHeld(bool status) { _isHeld = status; }
    // The match stands still: clock, bots, monsters, the player, every timer on game time.
    bool IsFrozen() const { return _isHeld && (_phase == Phase::Playing || _phase == Phase::Won); }

    Phase GetPhase() const { return _phase; }
    bool IsPlaying() const { return _phase == Phase::Playing; }
    int32_t SecondsLeft() const { return _secondsLeft; }
    bool IsClockRunning() const { return _isClockRunning; }
    bool IsClockPaused() const { return _isClockPaused; }
    int32_t HidersLeft() const { return _hidersLeft; }
    int32_t HidersFound() const { return _hidersFound; }
    int32_t HidersTotal() const { return _row.NumberBaby; }
    int32_t ItemsPicked() const { return _itemsPicked; }
    int32_t ItemsTotal() const { return _row.MaxItem; }
    // The player plays a child and is counted with the hiders.
    bool IsPlayerCounted() const { return _row.CharacterType == GameEnum::CharacterType::Baby; }
    bool IsPlayerDead() const { return _isPlayerDead; }
    const LevelConfig& Row() const { return _row; }

private:
    void Tick();
    void CheckWin();
    void Win();

    LevelConfig _row;
    Phase _phase = Phase::Waiting;
    int32_t _secondsLeft = 0;
    double _nextTick = 0;
    bool _isClockRunning = false;
    bool _isClockPaused = false;
    int32_t _hidersLeft = 0;
    int32_t _hidersFound = 0;
    int32_t _itemsPicked = 0;
    bool _isPlayerDead = false;
    bool _isHeld = false;
};
