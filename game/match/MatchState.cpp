#include "game/match/MatchState.h"

#include "framework/SoundUtils.h"

namespace {
constexpr double Tolerance = 1e-6;  // frame times add up with rounding
constexpr int32_t TickSoundFrom = 9;
}  // namespace

void MatchState::Prepare(const LevelConfig& row) {
    // A match under way keeps its state (the level may start after the match did).
    if (_phase != Phase::Waiting) return;
    _row = row;
    _phase = Phase::Waiting;
    _secondsLeft = row.TimeLevel;
    _isClockRunning = false;
    _isClockPaused = false;
    _hidersLeft = row.NumberBaby + (IsPlayerCounted() ? 1 : 0);
    _hidersFound = 0;
    _itemsPicked = 0;
    _isPlayerDead = false;
}

void MatchState::Begin(const LevelConfig& row, double now) {
    _phase = Phase::Waiting;
    Prepare(row);
    _phase = Phase::Playing;
    _nextTick = now + 1.0;
    _isClockRunning = true;
    ClockChanged.Invoke(_secondsLeft);
    HidersLeftChanged.Invoke(_hidersLeft);
    ItemsChanged.Invoke(_itemsPicked);
}

void MatchState::Update(double now) {
    // One tick per frame at most, as a routine waiting a second would: frames are shorter.
    if (!_isClockRunning || now + Tolerance < _nextTick) return;
    _nextTick += 1.0;
    if (!_isClockPaused) Tick();
}

void MatchState::Tick() {
    --_secondsLeft;
    ClockChanged.Invoke(_secondsLeft);
    if (_secondsLeft <= TickSoundFrom) SoundUtils::Tick();
    if (_secondsLeft > 0) return;
    _isClockRunning = false;
    if (_phase != Phase::Playing) return;
    // Surviving the clock wins a hide row; elsewhere the time-up offer decides.
    if (_row.LevelType == GameEnum::LevelType::BabyHide)
        CheckWin();
    else
        TimeUp.Invoke();
}

void MatchState::AddTime(int seconds, double now) {
    _secondsLeft += seconds;
    _nextTick = now + 1.0;
    _isClockRunning = _phase == Phase::Playing;
    ClockChanged.Invoke(_secondsLeft);
}

void MatchState::HiderCaught() {
    --_hidersLeft;
    ++_hidersFound;
    HidersLeftChanged.Invoke(_hidersLeft);
    CheckWin();
}

void MatchState::ItemPicked() {
    ++_itemsPicked;
    ItemsChanged.Invoke(_itemsPicked);
    CheckWin();
}

void MatchState::PlayerDied() {
    if (_isPlayerDead) return;
    _isPlayerDead = true;
    // A seeking player is not one of the hiders: its death leaves the count alone.
    if (!IsPlayerCounted()) return;
    --_hidersLeft;
    HidersLeftChanged.Invoke(_hidersLeft);
}

void MatchState::PlayerReborn() {
    if (!_isPlayerDead) return;
    _isPlayerDead = false;
    if (IsPlayerCounted()) {
        ++_hidersLeft;
        HidersLeftChanged.Invoke(_hidersLeft);
    }
    // Whatever was completed while the player lay dead counts now that they play again.
    CheckWin();
}

void MatchState::CheckWin() {
    // A dead player cannot win (as a catch after a win cannot lose); the lose offer decides.
    if (_phase != Phase::Playing || _isPlayerDead) return;
    switch (_row.LevelType) {
        case GameEnum::LevelType::FindBaby:
            if (_hidersLeft <= 0) Win();
            break;
        case GameEnum::LevelType::Collect:
            if (_itemsPicked >= _row.MaxItem) Win();
            break;
        case GameEnum::LevelType::BabyHide:
            if (!_isClockRunning && _secondsLeft <= 0) Win();
            break;
    }
}

void MatchState::Win() {
    _phase = Phase::Won;
    _isClockRunning = false;
    Won.Invoke();
}
