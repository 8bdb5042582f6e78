#pragma once
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/MonoBase.h"
#include "framework/PopupTweenType.h"
#include "framework/TweenStats.h"

namespace engine {
class Button;
}  // namespace engine

// The opening and closing animation every popup holds in its field `PopupBase`. It owns no
// content, stacking or sounds; the popup class fills itself and then calls Show or Hide.
//
// A new Show or Hide supersedes whatever the previous one left running: its tweens are
// stopped without their completion steps, so a hide that is cut short by a Show can no longer
// switch the reopened panel off. Show also cancels a pending Close. Popups animate on unscaled
// time: they open over a match that stands still.
class PopupBase : public MonoBase {
public:
    engine::Ref<engine::Transform> PanelMain;  // shown, hidden and animated; needs an Image for Fade
    engine::Ref<engine::Transform> Fade;       // dimming background with an Image; may be empty
    float FadeValue = 0.8f;                    // background opacity when shown (panel's too for Fade)
    engine::Ref<engine::Animator> Animator;    // used by Close only; may be empty
    PopupTweenType TweenType = PopupTweenType::Scale;
    float Time = 0.3f;  // seconds, every tween of this popup
    TweenStats Stats;
    engine::Ease CurveShow = engine::Ease::OutBack;
    engine::Ease CurveHide = engine::Ease::InQuad;
    // What the keys press on this popup: Escape and a controller's B the close button, Enter the
    // confirm button. Empty: the key leaves the popup alone (a choice that must be made by hand).
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> ConfirmButton;

    // True from Show until Hide, Exit or the end of Close, even while the panel is still opening.
    bool IsShow() const { return _isShow; }

    void Show();
    void Hide();
    // Closes at once: background and panel inactive.
    void Exit();
    // Plays the animator's "Close" state when it is in "Open", then exits 0.5 s later.
    void Close();

    void OnDestroy() override;

    // The popups shown now (open or opening, in an active object), the last one shown last.
    static std::vector<PopupBase*> Shown();
    static bool AnyShown() { return !Shown().empty(); }
    // The one drawn on top: the highest canvas sorting order, then the one shown last. nullptr when none.
    static PopupBase* Topmost();

private:
    void StopTweens();
    void ShowBackground(engine::Ease ease);
    // Opacity tween of the Image on `target` (clamped to 0..1); without an Image it only waits.
    engine::Tween FadeImage(engine::Transform* target, float to, engine::Ease ease);
    engine::Routine CloseRoutine();
    void Register(bool shown);

    bool _isShow = false;
    engine::Tween _panelTween;
    engine::Tween _fadeTween;
};
