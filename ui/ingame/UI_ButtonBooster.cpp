/*
 * Drives four booster buttons through one shared path. A click looks up the free charges of its
 * type: with some left, it hides the button, starts the effect on the player and spends one; with
 * none, it asks for a rewarded video and hides the button and starts the effect only when that
 * video's id comes back. Shortcuts go straight to the effect. SlotOf maps a booster type to its
 * widgets, so the shared code needs no branch per type. Init sets up the hint and the counters
 * after a short wait.
 */
#include "ui/ingame/UI_ButtonBooster.h"

#include "engine/scene/ComponentRegistry.h"
#include <string>

#include "data/BoosterModels.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/match/Mission.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/P_Controller.h"
#include "game/player/P_GPS.h"
#include "game/player/P_Invisible.h"
#include "game/player/P_Magnet.h"
#include "game/player/P_Speed.h"
#include "game/player/PlayerInput.h"
#include "services/AdsManager.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonBooster, [](auto& f) {
    f.Field("IconVideoMagnet", &UI_ButtonBooster::IconVideoMagnet);
    f.Field("ButtonMagnet", &UI_ButtonBooster::ButtonMagnet);
    f.Field("HandMagnet", &UI_ButtonBooster::HandMagnet);
    f.Field("PanelMagnet", &UI_ButtonBooster::PanelMagnet);
    f.Field("TxtNumberMagnet", &UI_ButtonBooster::TxtNumberMagnet);
    f.Field("IconVideoInvisible", &UI_ButtonBooster::IconVideoInvisible);
    f.Field("ButtonInvisible", &UI_ButtonBooster::ButtonInvisible);
    f.Field("HandInvisible", &UI_ButtonBooster::HandInvisible);
    f.Field("PanelInvisible", &UI_ButtonBooster::PanelInvisible);
    f.Field("TxtNumberInvisible", &UI_ButtonBooster::TxtNumberInvisible);
    f.Field("IconVideoGPS", &UI_ButtonBooster::IconVideoGPS);
    f.Field("ButtonGPS", &UI_ButtonBooster::ButtonGPS);
    f.Field("HandGPS", &UI_ButtonBooster::HandGPS);
    f.Field("PanelGPS", &UI_ButtonBooster::PanelGPS);
    f.Field("TxtNumberGPS", &UI_ButtonBooster::TxtNumberGPS);
    f.Field("IconVideoSpeed", &UI_ButtonBooster::IconVideoSpeed);
    f.Field("ButtonSpeed", &UI_ButtonBooster::ButtonSpeed);
    f.Field("HandSpeed", &UI_ButtonBooster::HandSpeed);
    f.Field("PanelSpeed", &UI_ButtonBooster::PanelSpeed);
    f.Field("TxtNumberSpeed", &UI_ButtonBooster::TxtNumberSpeed);
});

namespace {
// Rewarded-video ids of the boosters.
constexpr int BoosterMagnetVideo = 9;
constexpr int BoosterSpeedVideo = 10;
constexpr int BoosterInvisibleVideo = 11;
constexpr int BoosterGPSVideo = 12;

// An empty reference is passed over, so a scene may leave a widget out.
void SetObjectActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

// The -1 does not reach the ad call: OnClickBooster has already returned for such types, because
// their slot has no button.
int VideoId(GameEnum::BoosterType type) {
    switch (type) {
        case GameEnum::BoosterType::Magnet: return BoosterMagnetVideo;
        case GameEnum::BoosterType::Speed: return BoosterSpeedVideo;
        case GameEnum::BoosterType::Invisible: return BoosterInvisibleVideo;
        case GameEnum::BoosterType::GPS: return BoosterGPSVideo;
        default: return -1;
    }
}
}  // namespace

// Fills either all five pointers or none, which is why callers test just one of them before using
// the others. The pointers lead to members of this object, so a Slot must not outlive it.
UI_ButtonBooster::Slot UI_ButtonBooster::SlotOf(GameEnum::BoosterType type) {
    switch (type) {
        case GameEnum::BoosterType::Magnet: return {&IconVideoMagnet, &ButtonMagnet, &HandMagnet, &PanelMagnet, &TxtNumberMagnet};
        case GameEnum::BoosterType::Invisible:
            return {&IconVideoInvisible, &ButtonInvisible, &HandInvisible, &PanelInvisible, &TxtNumberInvisible};
        case GameEnum::BoosterType::GPS: return {&IconVideoGPS, &ButtonGPS, &HandGPS, &PanelGPS, &TxtNumberGPS};
        case GameEnum::BoosterType::Speed: return {&IconVideoSpeed, &ButtonSpeed, &HandSpeed, &PanelSpeed, &TxtNumberSpeed};
        default: return {};
    }
}

void UI_ButtonBooster::Awake() {
    MonoBase::Awake();
    // Hooked in Awake and not in Init, so that running Init again does not attach the handlers
    // twice.
    HookClick(ButtonMagnet.Get(), this, &UI_ButtonBooster::OnClickMagnet);
    HookClick(ButtonInvisible.Get(), this, &UI_ButtonBooster::OnClickInvisible);
    HookClick(ButtonGPS.Get(), this, &UI_ButtonBooster::OnClickGPS);
    HookClick(ButtonSpeed.Get(), this, &UI_ButtonBooster::OnClickSpeed);
}

void UI_ButtonBooster::Init() {
    // Stopping by name first makes a second Init restart the wait instead of running beside the
    // first.
    StopCoroutine("InitRoutine");
    StartCoroutine("InitRoutine", InitRoutine());
}

// A level without a hint passes None, whose slot is empty, so no hand appears.
void UI_ButtonBooster::ShowBoosterFree(GameEnum::BoosterType type) {
    Slot slot = SlotOf(type);
    if (slot.Hand) SetObjectActive(*slot.Hand, true);
}

// Replaces the video icon with the counter when there are free charges. It works in that direction
// only: at zero charges it returns before touching a widget.
void UI_ButtonBooster::CheckBoosterNumber(GameEnum::BoosterType type) {
    BoosterOwner* owner = BoosterModels::GetOwner(type);
    Slot slot = SlotOf(type);
    if (!owner || !slot.Panel || owner->NumberFree <= 0) return;
    SetObjectActive(*slot.IconVideo, false);
    SetObjectActive(*slot.Panel, true);
    if (engine::Text* text = slot.Count->Get()) text->SetText(std::to_string(owner->NumberFree));
}

void UI_ButtonBooster::OnClickMagnet() {
    OnClickBooster(GameEnum::BoosterType::Magnet);
}

void UI_ButtonBooster::OnClickSpeed() {
    OnClickBooster(GameEnum::BoosterType::Speed);
}

void UI_ButtonBooster::OnClickInvisible() {
    OnClickBooster(GameEnum::BoosterType::Invisible);
}

void UI_ButtonBooster::OnClickGPS() {
    OnClickBooster(GameEnum::BoosterType::GPS);
}

void UI_ButtonBooster::Update() {
    // Shortcuts spend nothing and leave the buttons alone; at most one per frame.
    PlayerInput* input = P_Controller::HasInstance() ? P_Controller::Instance()->GetInput() : nullptr;
    // The player's own input is asked first; without it, the key for the same button name is read
    // directly from the device.
    auto pressed = [input](const char* name) {
        return input ? input->GetButtonDown(name) : engine::Input::GetKeyDown(DevicePlayerInput::KeyFor(name));
    };
    // The chain ranks the shortcuts: if Magnet and GPS are pressed in the same frame, only Magnet
    // starts.
    if (pressed(PlayerInput::ButtonMagnet)) ActivateEffect(GameEnum::BoosterType::Magnet);
    else if (pressed(PlayerInput::ButtonSpeed)) ActivateEffect(GameEnum::BoosterType::Speed);
    else if (pressed(PlayerInput::ButtonGPS)) ActivateEffect(GameEnum::BoosterType::GPS);
    else if (pressed(PlayerInput::ButtonInvisible)) ActivateEffect(GameEnum::BoosterType::Invisible);
}

void UI_ButtonBooster::OnClickBooster(GameEnum::BoosterType type) {
    BoosterOwner* owner = BoosterModels::GetOwner(type);
    Slot slot = SlotOf(type);
    if (!owner || !slot.Button) return;
    if (owner->NumberFree <= 0) {
        const int videoId = VideoId(type);
        engine::Ref<UI_ButtonBooster> self(this);
        // The answer can come after this panel is gone, so the callback holds a Ref and tests it
        // instead of relying on a raw pointer.
        AdsManager::Instance()->ShowRewardVideo(videoId, [self, type, videoId](int paidId) {
            UI_ButtonBooster* me = self.Get();
            // Only the video that was asked for counts: a request for Speed reacts to id 10 and
            // ignores a call with 9.
            if (!me || paidId != videoId) return;
            // The slot is looked up again through the tested object, so no raw member pointers are
            // carried across the wait for the video.
            SetObjectActive(*me->SlotOf(type).Button, false);
            me->ActivateEffect(type);
        });
        // The video pays for this use, so the path ends before a charge is taken off.
        return;
    }
    SetObjectActive(*slot.Button, false);
    ActivateEffect(type);
    // The charge is spent before the counter is refreshed, so a stock of 3 is shown as 2.
    BoosterModels::UpdateBooster(type, -1);
    CheckBoosterNumber(type);
}

// Starts the effect and nothing more: charges and buttons are the caller's business, which lets
// clicks, videos and shortcuts share it. Without a player, or when the player has no component for
// the booster, nothing happens.
void UI_ButtonBooster::ActivateEffect(GameEnum::BoosterType type) {
    if (!P_Controller::HasInstance()) return;
    P_Controller* player = P_Controller::Instance();
    switch (type) {
        case GameEnum::BoosterType::Magnet:
            if (P_Magnet* b = player->CharacterBoosterMagnet.Get()) b->ActiveMagnet();
            break;
        case GameEnum::BoosterType::Speed:
            if (P_Speed* b = player->CharacterBoosterSpeed.Get()) b->ActiveSpeed();
            break;
        case GameEnum::BoosterType::Invisible:
            if (P_Invisible* b = player->CharacterBoosterInvisible.Get()) b->ActiveInvisible();
            break;
        case GameEnum::BoosterType::GPS:
            if (P_GPS* b = player->CharacterBoosterGPS.Get()) b->ActiveGPS();
            break;
        default:
            break;
    }
}

engine::Routine UI_ButtonBooster::InitRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    GameEnum::BoosterType hint = GameEnum::BoosterType::None;
    // Without a Mission the hint stays None and only the counters are set up.
    if (Mission::HasInstance()) hint = Mission::Instance()->GetLevelConfig().BoosterType;
    ShowBoosterFree(hint);
    // All counters are hidden before the checks, since CheckBoosterNumber can only switch them on.
    // A booster with no charges therefore ends up without one.
    SetObjectActive(PanelMagnet, false);
    SetObjectActive(PanelInvisible, false);
    SetObjectActive(PanelGPS, false);
    SetObjectActive(PanelSpeed, false);
    CheckBoosterNumber(GameEnum::BoosterType::Magnet);
    CheckBoosterNumber(GameEnum::BoosterType::GPS);
    CheckBoosterNumber(GameEnum::BoosterType::Invisible);
    CheckBoosterNumber(GameEnum::BoosterType::Speed);
}
