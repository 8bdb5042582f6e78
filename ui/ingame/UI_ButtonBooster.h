/*
 * Declares a panel with the same five widgets for each of four booster types, and a Slot that
 * points at one such set, so that clicks, hints and counters are written once for all types. Init
 * may be called repeatedly, as it restarts its own routine.
 */
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"
#include "game/GameEnum.h"

namespace engine {
class Text;
}  // namespace engine

// The four in-match booster buttons: free charges or a rewarded video, then the effect on the player.
class UI_ButtonBooster : public SingletonGame<UI_ButtonBooster> {
public:
    // Hidden once free charges are found, when the matching counter panel is shown in its place.
    engine::Ref<engine::GameObject> IconVideoMagnet;
    engine::Ref<engine::GameObject> ButtonMagnet;
    // Switched on only for the booster type that the level's config names.
    engine::Ref<engine::GameObject> HandMagnet;
    engine::Ref<engine::GameObject> PanelMagnet;
    engine::Ref<engine::Text> TxtNumberMagnet;
    engine::Ref<engine::GameObject> IconVideoInvisible;
    engine::Ref<engine::GameObject> ButtonInvisible;
    engine::Ref<engine::GameObject> HandInvisible;
    engine::Ref<engine::GameObject> PanelInvisible;
    engine::Ref<engine::Text> TxtNumberInvisible;
    engine::Ref<engine::GameObject> IconVideoGPS;
    engine::Ref<engine::GameObject> ButtonGPS;
    engine::Ref<engine::GameObject> HandGPS;
    engine::Ref<engine::GameObject> PanelGPS;
    engine::Ref<engine::Text> TxtNumberGPS;
    engine::Ref<engine::GameObject> IconVideoSpeed;
    engine::Ref<engine::GameObject> ButtonSpeed;
    engine::Ref<engine::GameObject> HandSpeed;
    engine::Ref<engine::GameObject> PanelSpeed;
    engine::Ref<engine::Text> TxtNumberSpeed;

    void Awake() override;
    void Init();
    void ShowBoosterFree(GameEnum::BoosterType type);
    // The counter does not follow the stock by itself, so this has to be called after the number
    // of charges has changed.
    void CheckBoosterNumber(GameEnum::BoosterType type);
    void OnClickMagnet();
    void OnClickSpeed();
    void OnClickInvisible();
    void OnClickGPS();
    void Update() override;

private:
    // Holds the addresses of the Ref members above, not copies of them; all stay null for a type
    // that has no button.
    struct Slot {
        engine::Ref<engine::GameObject>* IconVideo = nullptr;
        engine::Ref<engine::GameObject>* Button = nullptr;
        engine::Ref<engine::GameObject>* Hand = nullptr;
        engine::Ref<engine::GameObject>* Panel = nullptr;
        engine::Ref<engine::Text>* Count = nullptr;
    };
    Slot SlotOf(GameEnum::BoosterType type);
    void OnClickBooster(GameEnum::BoosterType type);
    // Takes no charge and hides no button, so a caller that should do either must do it itself.
    void ActivateEffect(GameEnum::BoosterType type);
    engine::Routine InitRoutine();
};
