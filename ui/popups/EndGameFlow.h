#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GameEnum.h"

class Mission;

// What the end-of-match popups share: the hooks through which the match opens them, the step
// to the results (with the rating prompt in front until it is answered) and the HUD switch.
struct EndGameFlow {
    static constexpr float NoThanksDelay = 2.5f;

    // Fills the match's popup hooks that are still empty. Each hook looks its popup up when it
    // fires; a popup missing from the scene is logged, never created empty.
    static void InstallHooks();

    // After a declined offer or a win: the results popup, or the rating prompt first when the
    // player has not answered it yet.
    static void ShowResult(GameEnum::EndGameType type);
    // The rating prompt (the results at once when the scene has no prompt).
    static void ShowRate(GameEnum::EndGameType type);
    // The results popup itself (false, logged, when the scene has none).
    static bool ShowWin(GameEnum::EndGameType type);

    // The scene's match controller, or nullptr (logged with `who`): popups never make one.
    static Mission* RunningMission(const char* who);

    // An offer or result on screen: music off, in-match widgets away, balances shown.
    static void EnterPopup();
    // Back to the match: in-match widgets again, balances away.
    static void LeaveToMatch();

    // Shows `button` after the delay; nothing hides it again.
    static engine::Routine ShowNoThanksRoutine(engine::Ref<engine::GameObject> button);
};
