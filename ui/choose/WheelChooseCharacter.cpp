/*
 * Stages the character wheel and turns its result into the playable character. SetPosition places
 * the stand and searches for a heading from which both cameras see the figures. StartSpin then
 * swaps cameras, Spin picks the target slot and turns the wheel to it, and OnSpinComplete starts
 * two timed routines: one announces the name, the other creates the character, starts the mission
 * and switches the wheel off. The slot chosen by Spin is kept in _wheelBase, which all the later
 * steps read.
 */
#include "ui/choose/WheelChooseCharacter.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/player/ClearShot.h"
#include "framework/SoundUtils.h"
#include "game/match/GameManager.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "ui/choose/UI_TitleWhoAreYou.h"
#include "ui/choose/UI_YourName.h"
#include "ui/choose/WheelChooseCharacterSlot.h"

REGISTER_COMPONENT(WheelChooseCharacter, [](auto& f) {
    f.Field("CameraWheelChoose", &WheelChooseCharacter::CameraWheelChoose);
    f.Field("CameraTapToPlay", &WheelChooseCharacter::CameraTapToPlay);
    f.Field("Wheel", &WheelChooseCharacter::Wheel);
    f.Field("Curve", &WheelChooseCharacter::Curve);
    f.Field("Slots", &WheelChooseCharacter::Slots);
    f.Field("HideUiList", &WheelChooseCharacter::HideUiList);
});

namespace {

constexpr float SpinDelay = 1.f;
constexpr float SpinTime = 4.5f;
constexpr float FullTurns = 2520.f;  // seven whole turns before the slot's own angle
constexpr float NameDelay = 1.2f;
constexpr float LoadDelay = 3.f;

std::string UpperName(GameEnum::CharacterType type) {
    std::string name(GameEnum::ToString(type));
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

}  // namespace

// Hands out the fixed angles in slot order: slot 0 gets 90, slot 1 gets 270, slot 2 gets 0. Slots
// beyond the eighth get no angle.
void WheelChooseCharacter::Start() {
    _wheelBaseList = Slots;
    _angleIndex = 0;
    for (auto& slot : _wheelBaseList) {
        if (_angleIndex >= static_cast<int>(_angles.size())) break;
        if (slot) slot->Config(static_cast<float>(_angles[static_cast<size_t>(_angleIndex)]));
        // An empty slot still uses up its angle, so the slots after it keep their places.
        ++_angleIndex;
    }
}

void WheelChooseCharacter::SetPosition(engine::Transform* t) {
    if (!t) return;
    // The move comes first because AimShots tests lines of sight from where the stand is now.
    transform()->SetPosition(t->Position());
    AimShots(t->EulerAngles().y);
}

// Counts camera and figure pairs, not figures: one figure hidden from both cameras adds two. With
// no camera set the result is 0, which AimShots takes as a clear view.
int WheelChooseCharacter::HiddenFigures() const {
    int hidden = 0;
    for (const engine::Ref<engine::GameObject>& shot : {CameraTapToPlay, CameraWheelChoose}) {
        if (!shot) continue;
        const engine::Vector3 eye = shot->transform()->Position();
        for (const auto& slot : Slots)
            if (slot && !ClearShot::Sees(slot->GetTransformCharacter(), eye, WallLayerMask)) ++hidden;
    }
    return hidden;
}

void WheelChooseCharacter::AimShots(float preferredYaw) {
    // The cameras stand on the wheel and turn with it: turn the whole stand (from the point's
    // heading, the nearest turns first) until no wall or furniture hides a figure; where no
    // heading does, the cameras rise and come closer, looking down over the walls.
    std::vector<engine::Transform*> shots;
    for (const engine::Ref<engine::GameObject>& shot : {CameraTapToPlay, CameraWheelChoose})
        if (shot) shots.push_back(shot->transform());
    // The template's places are saved before the first raise, so later calls measure from them and
    // not from shots that were already raised.
    if (_shotPlaces.size() != shots.size()) {
        _shotPlaces.clear();
        for (engine::Transform* t : shots) _shotPlaces.push_back({t->LocalPosition(), t->LocalRotation()});
    }
    // Sets every shot for one step, working from the saved place each time, so steps can be tried
    // in any order without adding up. Step 0 restores the template.
    auto raise = [&](int step) {
        for (size_t i = 0; i < shots.size(); ++i) {
            const ShotPlace& place = _shotPlaces[i];
            if (step == 0) {
                shots[i]->SetLocalPosition(place.Position);
                shots[i]->SetLocalRotation(place.Rotation);
                continue;
            }
            const float k = static_cast<float>(step);
            // Step 1 lifts a shot by 2 and keeps 0.7 of its local z; step 2 lifts it by 4 and
            // keeps 0.4. At a CloseStep of 0.3, a step of 4 would carry the shot past the wheel's
            // centre.
            const engine::Vector3 p{place.Position.x, place.Position.y + RiseStep * k, place.Position.z * (1.f - CloseStep * k)};
            shots[i]->SetLocalPosition(p);
            shots[i]->SetLocalRotation(
                engine::Quat::LookRotation(engine::Vec::Normalized(engine::Vector3(0.f, ShotAimHeight, 0.f) - p), engine::Vec::Up));
        }
    };
    // A bestHidden of -1 means nothing has been measured yet; 0 ends both loops.
    int bestHidden = -1, bestStep = 0;
    float bestYaw = preferredYaw;
    for (int step = 0; step < ShotRises && bestHidden != 0; ++step) {
        raise(step);
        for (int i = 0; i < 24 && bestHidden != 0; ++i) {
            // The offsets alternate outwards: 0, 15, -15, 30, -30 and so on up to -165 and 180,
            // which covers the full circle in 24 tries.
            const float yaw = preferredYaw + static_cast<float>((i + 1) / 2) * (i % 2 ? 15.f : -15.f);
            transform()->SetRotation(engine::Quat::Euler(engine::Vector3(0.f, yaw, 0.f)));
            const int hidden = HiddenFigures();
            // Only a strictly better count replaces the best, so a tie keeps the lower step and
            // the heading nearer to the preferred one.
            if (bestHidden < 0 || hidden < bestHidden) {
                bestHidden = hidden;
                bestYaw = yaw;
                bestStep = step;
            }
        }
    }
    // The loops leave the stand at the last pose tried, so the best one has to be applied again.
    raise(bestStep);
    transform()->SetRotation(engine::Quat::Euler(engine::Vector3(0.f, bestYaw, 0.f)));
    if (bestHidden > 0) engine::Log::Warning("character wheel: ", bestHidden, " figure views blocked at every heading");
}

void WheelChooseCharacter::StartSpin() {
    if (CameraTapToPlay) CameraTapToPlay->SetActive(false);
    if (CameraWheelChoose) CameraWheelChoose->SetActive(true);
    Invoke("Spin", SpinDelay, [this] { Spin(); });
}

void WheelChooseCharacter::Spin() {
    GameManager* manager = GameManager::Instance();
    // A role bought in the popup wins over the character of the current level.
    GameEnum::CharacterType target = manager->ChooseRoleLevelConfig
                                         ? manager->ChooseRoleLevelConfig->CharacterType
                                         : Mission::Instance()->GetLevelConfig().CharacterType;
    // Cleared first so that a failed search can't leave the slot of an earlier spin selected.
    _wheelBase.Reset();
    for (auto& slot : _wheelBaseList)
        if (slot && slot->Type == target) {
            _wheelBase = slot;
            break;
        }
    if (!_wheelBase) {
        engine::Log::Error("character wheel has no slot for ", GameEnum::ToString(target));
        return;
    }
    SoundUtils::BottleSpin();
    engine::Ref<WheelChooseCharacter> self(this);
    auto onComplete = [self] {
        if (self) self->OnSpinComplete();
    };
    // Without a turning part the spin counts as finished at once, so the name and the match still
    // follow.
    if (!Wheel) {
        onComplete();
        return;
    }
    // A slot at 225 degrees gives a target of 2745: seven full turns, then the slot's own angle.
    // FullTurns must stay a multiple of 360 or the wheel stops off the slot.
    engine::Tween tween = engine::Tweens::Rotate(Wheel.Get(), {0.f, _wheelBase->Angle() + FullTurns, 0.f}, SpinTime,
                                                 engine::RotateMode::FastBeyond360);
    if (!Curve.Empty()) tween.SetEase(Curve);
    tween.OnComplete(onComplete);
}

void WheelChooseCharacter::OnSpinComplete() {
    if (!_wheelBase) return;
    _wheelBase->Choose();
    UI_TitleWhoAreYou::Instance()->Hide();
    // Both delays count from this moment: the name appears after 1.2 s and LoadRoutine hides it
    // after 3 s, so it is visible for about 1.8 s. LoadDelay has to stay the longer one.
    StartCoroutine("NameRoutine", NameRoutine());
    StartCoroutine("LoadRoutine", LoadRoutine());
}

engine::Routine WheelChooseCharacter::NameRoutine() {
    co_await engine::WaitForSeconds{NameDelay};
    if (_wheelBase) UI_YourName::Instance()->Show(UpperName(_wheelBase->Type));
}

engine::Routine WheelChooseCharacter::LoadRoutine() {
    co_await engine::WaitForSeconds{LoadDelay};
    WheelChooseCharacterSlot* slot = _wheelBase.Get();
    if (!slot) co_return;

    P_Controller* original = nullptr;
    // The whole list is walked even after a hit, so that duplicates are noticed as well as a
    // missing template.
    int matches = 0;
    for (auto& character : GameManager::Instance()->CharacterList)
        if (character && character->CharacterType == slot->Type) {
            original = character.Get();
            ++matches;
        }
    if (matches != 1) {
        engine::Log::Error("GameManager.CharacterList holds ", matches, " templates for ",
                           GameEnum::ToString(slot->Type), "; exactly one is needed");
        co_return;
    }
    // The new character takes the display figure's position but not its rotation.
    engine::Instantiate(original->gameObject(), slot->GetTransformCharacter()->Position(),
                        engine::Quat::Identity);

    Mission* mission = Mission::Instance();
    mission->StartGame();
    mission->SetPositionBabyHideSpawn();

    UI_YourName::Instance()->Hide();
    for (auto& go : HideUiList)
        if (go) go->SetActive(false);
    // This comes last because switching the object off also stops its routines, this one included.
    gameObject()->SetActive(false);
}
