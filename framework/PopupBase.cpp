/*
 * Opens and closes a popup's panel and its dimming background, and keeps one list of shown popups
 * that all instances share. Show and Hide end the previous run before they start the tweens for
 * TweenType; the two tween handles are kept so that the next call can stop what still runs.
 * Completion steps switch objects off after a hiding tween, while Exit does so at once. Close
 * leaves the popup registered until its routine reaches Exit. Shown and Topmost read the list and
 * pass over popups whose object is inactive.
 */
#include "framework/PopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(PopupBase, [](auto& f) {
    f.Field("PanelMain", &PopupBase::PanelMain)
        .Field("Fade", &PopupBase::Fade)
        .Field("FadeValue", &PopupBase::FadeValue)
        .Field("Animator", &PopupBase::Animator)
        .Field("TweenType", &PopupBase::TweenType)
        .Field("Time", &PopupBase::Time)
        .Field("Stats", &PopupBase::Stats)
        .Field("CurveShow", &PopupBase::CurveShow)
        .Field("CurveHide", &PopupBase::CurveHide)
        .Field("CloseButton", &PopupBase::CloseButton)
        .Field("ConfirmButton", &PopupBase::ConfirmButton);
});

namespace {

// Real seconds from Close to Exit; a closing animation that runs longer is cut off when Exit
// switches the panel off.
constexpr float CloseDelay = 0.5f;

// Shown popups in the order they were shown.
std::vector<engine::Ref<PopupBase>>& ShownOrder() {
    static std::vector<engine::Ref<PopupBase>> order;
    return order;
}

// Takes the nearest canvas, starting at the popup's own object and walking up through its parents;
// a popup under no canvas counts as 0.
int SortingOrderOf(PopupBase* popup) {
    for (engine::Transform* t = popup->transform(); t; t = t->Parent())
        if (auto* canvas = t->GetComponent<engine::Canvas>()) return canvas->EffectiveSortingOrder();
    return 0;
}
constexpr const char* CloseRoutineName = "Close";

void SetActiveIf(engine::Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

// The step belongs to the tween, so killing the tween also cancels the switch-off. The weak handle
// lets the object be destroyed before the tween ends. The transform must not be null.
void DeactivateLater(engine::Tween& tween, engine::Transform* t) {
    engine::Ref<engine::GameObject> go(t->gameObject());
    tween.OnComplete([go] {
        if (engine::GameObject* o = go.Get()) o->SetActive(false);
    });
}

}  // namespace

void PopupBase::Register(bool shown) {
    auto& order = ShownOrder();
    // Taking the popup out before adding it keeps it in the list once at most, and showing it
    // again moves it to the end: A, B, then A again gives B, A. Dead handles go in the same pass.
    std::erase_if(order, [this](const engine::Ref<PopupBase>& p) { return !p || p.Get() == this; });
    if (shown) order.emplace_back(this);
}

std::vector<PopupBase*> PopupBase::Shown() {
    std::vector<PopupBase*> shown;
    // Being listed is not enough: a popup whose object or parent was switched off without Hide
    // stays listed and counts again once active.
    for (const engine::Ref<PopupBase>& ref : ShownOrder())
        if (PopupBase* p = ref.Get(); p && p->IsShow() && p->gameObject()->ActiveInHierarchy()) shown.push_back(p);
    return shown;
}

PopupBase* PopupBase::Topmost() {
    PopupBase* top = nullptr;
    int topOrder = 0;
    for (PopupBase* p : Shown()) {
        const int order = SortingOrderOf(p);
        // With >= a tie goes to the popup shown later: orders 5, 7, 7 pick the third.
        if (!top || order >= topOrder) {
            top = p;
            topOrder = order;
        }
    }
    return top;
}

void PopupBase::Show() {
    StopCoroutine(CloseRoutineName);
    StopTweens();
    _isShow = true;
    Register(true);
    bool known = TweenType == PopupTweenType::Scale || TweenType == PopupTweenType::Position ||
                 TweenType == PopupTweenType::Static || TweenType == PopupTweenType::Fade;
    if (!known) return;
    engine::Transform* panel = PanelMain.Get();
    if (!panel) {
        engine::Log::Error("PopupBase on \"", gameObject()->Name(), "\": PanelMain is not set, nothing to show");
        return;
    }
    switch (TweenType) {
        case PopupTweenType::Scale:
            // The start value is set before the panel is activated, so the panel does not appear
            // at its old size; the tween then runs from Stats.From to Stats.To.
            panel->SetLocalScale(Stats.From);
            panel->gameObject()->SetActive(true);
            _panelTween = engine::Tweens::Scale(panel, Stats.To, Time).SetEase(CurveShow).SetUpdate(true);
            // The background eases with the hide curve here, as the popups were tuned with it.
            ShowBackground(CurveHide);
            break;
        case PopupTweenType::Position:
            panel->SetLocalPosition(Stats.From);
            panel->gameObject()->SetActive(true);
            _panelTween = engine::Tweens::LocalMove(panel, Stats.To, Time).SetEase(CurveShow).SetUpdate(true);
            ShowBackground(CurveHide);
            break;
        case PopupTweenType::Static:
            SetActiveIf(Fade.Get(), true);
            panel->gameObject()->SetActive(true);
            break;
        case PopupTweenType::Fade:
            panel->gameObject()->SetActive(true);
            if (auto* image = panel->GetComponent<engine::Image>()) image->SetAlpha(0.f);
            _panelTween = FadeImage(panel, FadeValue, CurveShow);
            ShowBackground(CurveShow);
            break;
    }
}

void PopupBase::Hide() {
    _isShow = false;
    Register(false);
    // Without this a pending Close would reach Exit and switch the panel off in mid-animation.
    StopCoroutine(CloseRoutineName);
    StopTweens();
    engine::Transform* panel = PanelMain.Get();
    engine::Transform* fade = Fade.Get();
    switch (TweenType) {
        case PopupTweenType::Scale:
        case PopupTweenType::Position: {
            if (!panel) {
                // Nothing to animate: close what there is.
                SetActiveIf(fade, false);
                return;
            }
            // The tween sets out from the panel's present scale or position, so hiding a half-open
            // panel goes on from there. The background follows afterwards, so with Time at 0.3 the
            // whole takes 0.6 s.
            _panelTween = TweenType == PopupTweenType::Scale ? engine::Tweens::Scale(panel, Stats.From, Time)
                                                             : engine::Tweens::LocalMove(panel, Stats.From, Time);
            _panelTween.SetEase(CurveHide).SetUpdate(true);
            engine::Ref<PopupBase> self(this);
            engine::Ref<engine::GameObject> panelObject(panel->gameObject());
            // The background starts clearing only once the panel has gone.
            _panelTween.OnComplete([self, panelObject] {
                PopupBase* popup = self.Get();
                if (popup) {
                    if (engine::Transform* bg = popup->Fade.Get()) {
                        // Kept in _fadeTween so that a Show during this second stage can stop it
                        // together with its switch-off.
                        popup->_fadeTween = popup->FadeImage(bg, 0.f, popup->CurveHide);
                        DeactivateLater(popup->_fadeTween, bg);
                    }
                }
                if (engine::GameObject* o = panelObject.Get()) o->SetActive(false);
            });
            break;
        }
        case PopupTweenType::Static:
            SetActiveIf(fade, false);
            SetActiveIf(panel, false);
            break;
        case PopupTweenType::Fade:
            if (panel) {
                _panelTween = FadeImage(panel, 0.f, CurveHide);
                DeactivateLater(_panelTween, panel);
            }
            if (fade) {
                _fadeTween = FadeImage(fade, 0.f, CurveHide);
                DeactivateLater(_fadeTween, fade);
            }
            break;
    }
}

void PopupBase::Exit() {
    _isShow = false;
    Register(false);
    StopTweens();
    SetActiveIf(Fade.Get(), false);
    SetActiveIf(PanelMain.Get(), false);
}

void PopupBase::Close() {
    if (engine::Animator* animator = Animator.Get()) {
        if (animator->CurrentStateName(0) == "Open") animator->Play("Close", 0);
    }
    // A repeated Close starts the wait afresh: calls at 0 s and 0.3 s lead to one Exit at 0.8 s.
    StopCoroutine(CloseRoutineName);
    StartCoroutine(CloseRoutineName, CloseRoutine());
}

engine::Routine PopupBase::CloseRoutine() {
    // Real time, so the wait also ends while game time stands still.
    co_await engine::WaitForSecondsRealtime{CloseDelay};
    Exit();
}

void PopupBase::OnDestroy() {
    StopTweens();
    Register(false);
}

void PopupBase::StopTweens() {
    _panelTween.Kill();
    _fadeTween.Kill();
    _panelTween = {};
    _fadeTween = {};
}

void PopupBase::ShowBackground(engine::Ease ease) {
    engine::Transform* bg = Fade.Get();
    if (!bg) return;
    bg->gameObject()->SetActive(true);
    // FadeImage starts from the opacity it finds, so the image has to be clear first.
    if (engine::Image* image = bg->GetComponent<engine::Image>()) image->SetAlpha(0.f);
    _fadeTween = FadeImage(bg, FadeValue, ease);
}

engine::Tween PopupBase::FadeImage(engine::Transform* target, float to, engine::Ease ease) {
    engine::Image* image = target->GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("PopupBase on \"", gameObject()->Name(), "\": \"", target->gameObject()->Name(),
                             "\" has no Image to fade");
        // Keep the timing so that the completion step still runs when it should.
        return engine::Tweens::Value(0.f, 1.f, Time, [](float) {}).SetTarget(target).SetEase(ease).SetUpdate(true);
    }
    // Weak handle: once the image is gone the tween reads 0 and writes nothing.
    engine::Ref<engine::Image> ref(image);
    return engine::Tweens::To([ref] { return ref ? ref->Color.a : 0.f; },
                              [ref](float a) {
                                  // Back and elastic curves overshoot; opacity stays within 0..1.
                                  if (engine::Image* i = ref.Get()) i->SetAlpha(engine::Mathf::Clamp01(a));
                              },
                              to, Time)
        .SetTarget(image)
        .SetEase(ease)
        .SetUpdate(true);
}
