/*
 * Declares a singleton component whose public calls take plain strings and numbers, so that
 * callers need no game services SDK header.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/SingletonGame.h"

// The place for the platform's game services (leaderboards, achievements); unused by this game.
class GPSManager : public SingletonGame<GPSManager> {
public:
    bool IsActive = false;
    bool IsAuthenticate = false;
    std::vector<std::string> LeaderBoards;

    void AuthenticateAndShowLeaderBoard();
    void ShowLeaderBoard(const std::string& leaderBoard);
    void ShowAllLeaderBoard();
    void UnLockAchievement(const std::string& achievement, std::function<void()> callBackSuccess);
    void ShowAchievementUI();
    void PutScore(long score, const std::string& leaderBoard);
    void PutLevel();

private:
    // The callback reports success only, so a caller cannot use it to learn that sign-in was
    // refused.
    void Authenticate(std::function<void()> callback);
};
