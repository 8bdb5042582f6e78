/*
 * Subscribes to its own death and rebirth events, which P_Controller invokes, and passes them on
 * to the match. A death clears the disguise, controls and safe zone, stops the bots and schedules
 * the lose popup; a rebirth sets the bots going again.
 */
#include "game/player/P_Callback.h"

#include "game/world/SafeZoneManager.h"
#include "game/match/MatchScreens.h"
#include "game/match/Mission.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Callback);

// In Awake: the first caller may create this manager on the spot and invoke at once.
void P_Callback::Awake() {
    SingletonGame::Awake();
    PlayerDeathCallback.AddListener([this] { OnPlayerDeath(); });
    PlayerRebornCallback.AddListener([this] { OnPlayerReborn(); });
}

void P_Callback::OnPlayerDeath() {
    SafeZoneManager::Instance()->Hide();
    if (MatchScreens::ResetDisguise) MatchScreens::ResetDisguise();
    MatchScreens::Controls(false);
    Mission::Instance()->OnPlayerDeath();
    Mission::Instance()->StopAllBot(true);
    // A further death within the two seconds restarts the wait, so the popup opens once.
    StopCoroutine("ShowLoseRoutine");
    StartCoroutine("ShowLoseRoutine", ShowLoseRoutine());
}

void P_Callback::OnPlayerReborn() {
    Mission::Instance()->OnPlayerReborn();
    Mission::Instance()->StopAllBot(false);
}

engine::Routine P_Callback::ShowLoseRoutine() {
    co_await engine::WaitForSeconds{2.f};
    if (ShowLosePopup) ShowLosePopup();
}
