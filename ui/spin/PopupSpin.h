#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Translation.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

class UI_SpinPrize;
class WheelSlot;

// The lucky wheel: a free spin every 30 minutes and every day, a spin for a video at any time.
class PopupSpin : public SingletonGame<PopupSpin> {
public:
    static constexpr float SpinTime = 5.f;
    static constexpr float FullTurns = 2520.f;  // seven turns, then the drawn slot is at the pointer
    static constexpr const char* FreeLabel = N_("免费");
    static constexpr std::array<float, 8> Angles{90, 270, 0, 225, 45, 135, 315, 180};

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::Transform> Wheel;
    engine::AnimationCurve Curve;
    engine::Ref<engine::Text> TxtFreeSpin;
    std::vector<engine::Ref<WheelSlot>> Slots;  // in the order of the prize table
    engine::Ref<engine::GameObject> ButtonClose;
    engine::Ref<engine::GameObject> ButtonFree;
    engine::Ref<engine::GameObject> ButtonVideo;
    engine::Ref<UI_SpinPrize> SpinPrize;  // the milestone row inside the panel

    bool IsSpin() const { return _isSpin; }
    int TimeFreeSpin() const { return _timeFreeSpin; }

    void Show();
    // Does nothing while the wheel turns.
    void Hide();
    void OnClickSpinFree();
    void OnClickVideo();
    void Spin();
    // Turns to the slot at `index` of Slots (the draw done by the caller).
    void SpinTo(int index);
    void LoadItemInWheel();
    void CheckCountDownTime();

    void Awake() override;
    void Start() override;

private:
    // The milestone row: the one wired in, else the scene's (found once the panel is open).
    UI_SpinPrize* Prizes() const;
    void OnSpinComplete(int index);
    // Lays the slots out from the sectors as they stand.
    void ShowSectors();
    void ShowFree();
    void ShowTimeLeft(int seconds);
    engine::Routine CountDownRoutine();

    bool _isSpin = false;
    int _angleIndex = 0;
    int _timeFreeSpin = 0;
    int _videoSpinsWaiting = 0;  // paid while the wheel was turning
    std::vector<engine::Ref<WheelSlot>> _wheelBaseList;
    std::vector<float> _angles{Angles.begin(), Angles.end()};
    std::vector<engine::Ref<WheelSlot>> _goldList;
    std::vector<engine::Ref<WheelSlot>> _diamondList;
};
