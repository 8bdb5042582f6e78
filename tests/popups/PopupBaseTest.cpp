/*
 * Exercises the base popup's opening, closing and interruption for each tween type. The fixture
 * builds a panel and a background under one root, and tests advance fixed frames and read progress
 * from position, scale or alpha. Showing uses a linear curve and hiding InQuad, so a half-way
 * value tells which curve is running: 0.5 against 0.25. Scale and Position clear the background
 * only after the panel has gone, Fade clears both together, and Static has no tween at all. Later
 * tests cover missing parts, unknown types and the delayed Close.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/tween/Ease.h"
#include "framework/PopupBase.h"
#include "PopupFixture.h"

using engine::Ease;
using engine::Vector3;

namespace {

constexpr float Opacity = 0.8f;
const Vector3 SlideFrom{0, -400, 0};
const Vector3 SlideTo{0, 0, 0};

// Names the type for test suffixes. A value outside the enum falls through to "Other".
const char* NameOf(PopupTweenType type) {
    switch (type) {
        case PopupTweenType::Scale: return "Scale";
        case PopupTweenType::Position: return "Position";
        case PopupTweenType::Static: return "Static";
        case PopupTweenType::Fade: return "Fade";
    }
    return "Other";
}

class PopupBaseTest : public PopupFixture {
protected:
    // A popup under a canvas: background and panel inactive, as content stores them. The show
    // curve is linear and the hide curve InQuad, so the progress shows which curve drove what.
    PopupBase* MakePopup(PopupTweenType type, bool withBackground = true) {
        // Built from the canvas down, so each widget has its parent when it is made; the component
        // is added last and wired by hand.
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* root = MakeWidget("Popup", canvas->transform());
        // When skipped, Background stays null and so does the popup's Fade reference, which is the
        // case without a background.
        if (withBackground) Background = MakeWidget("Fade", root->transform(), false)->transform();
        Panel = MakeWidget("PanelMain", root->transform(), false)->transform();
        Popup = root->AddComponent<PopupBase>();
        Popup->PanelMain.Reset(Panel);
        Popup->Fade.Reset(Background);
        Popup->FadeValue = Opacity;
        Popup->TweenType = type;
        Popup->Time = PopupTime;
        // Stats holds the start and end of the tween, read as positions for Position and as scales
        // for the others.
        if (type == PopupTweenType::Position) Popup->Stats = {SlideFrom, SlideTo};
        else Popup->Stats = {{0, 0, 0}, {1, 1, 1}};
        Popup->CurveShow = Ease::Linear;
        Popup->CurveHide = Ease::InQuad;
        return Popup;
    }

    // 0 at Stats.From (or transparent for Fade), 1 at Stats.To (or FadeValue).
    float PanelProgress() const {
        // Puts every type on one 0 to 1 scale so that tests can share their checks. Sliding from
        // -400 to 0, a y of -300 gives (-300 + 400) / 400 = 0.25; for Fade, an alpha of 0.4 gives
        // 0.4 / 0.8 = 0.5.
        switch (Popup->TweenType) {
            case PopupTweenType::Position:
                return (Panel->LocalPosition().y - SlideFrom.y) / (SlideTo.y - SlideFrom.y);
            case PopupTweenType::Fade: return Alpha(Panel) / Opacity;
            default: return Panel->LocalScale().x;
        }
    }
    // The widget must carry an Image, since the component is dereferenced without a check.
    static float Alpha(engine::Transform* t) { return t->gameObject()->GetComponent<engine::Image>()->Color.a; }
    static bool Active(engine::Transform* t) { return t->gameObject()->ActiveSelf(); }

    // Shows the popup and runs the tween to its end, giving tests a fully open starting point.
    void Open() {
        Popup->Show();
        Frames(FramesPerTween);
    }

    PopupBase* Popup = nullptr;
    engine::Transform* Panel = nullptr;
    // Null unless MakePopup created a background, so Active and Alpha must not be called on it
    // then.
    engine::Transform* Background = nullptr;
};

// How each animated type opens: the panel on the show curve, the background on the hide curve
// after Scale and Position and on the show curve after Fade.
struct OpenCase {
    PopupTweenType Type;
    Ease BackgroundEase;
};

class PopupOpenTest : public PopupBaseTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PopupOpenTest, PanelAndBackgroundOpenTogetherOverTheTweenTime) {
    const OpenCase c = GetParam();
    MakePopup(c.Type);
    Popup->Show();
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_TRUE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    // Show sets both starting values itself, before any frame has run, so the first drawn frame
    // cannot flash the finished state.
    EXPECT_FLOAT_EQ(PanelProgress(), 0.f);
    EXPECT_FLOAT_EQ(Alpha(Background), 0.f);

    Frames(FramesPerTween / 2);
    EXPECT_NEAR(PanelProgress(), 0.5f, 1e-4f);
    // Half way, InQuad gives 0.25 and so an alpha of 0.2; the linear curve of Fade gives 0.4.
    EXPECT_NEAR(Alpha(Background), Opacity * engine::Easing::Evaluate(c.BackgroundEase, 0.5f), 1e-4f);
    EXPECT_TRUE(Popup->IsShow());

    Frames(FramesPerTween / 2);
    EXPECT_FLOAT_EQ(PanelProgress(), 1.f);
    EXPECT_FLOAT_EQ(Alpha(Background), Opacity);
    EXPECT_TRUE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    // A finished tween must be released, not left running at its end value.
    EXPECT_FALSE(engine::Tweens::IsTweening(Panel));
}

INSTANTIATE_TEST_SUITE_P(Types, PopupOpenTest,
                         ::testing::Values(OpenCase{PopupTweenType::Scale, Ease::InQuad},
                                           OpenCase{PopupTweenType::Position, Ease::InQuad},
                                           OpenCase{PopupTweenType::Fade, Ease::Linear}),
                         [](const auto& info) { return std::string(NameOf(info.param.Type)); });

TEST_F(PopupBaseTest, PositionTypeSlidesWithoutSnappingToWholeUnits) {
    MakePopup(PopupTweenType::Position);
    Popup->Show();
    // Show places the panel at its start at once, without waiting for a frame.
    EXPECT_EQ(Panel->LocalPosition(), SlideFrom);
    Frames(1);
    // A quarter of the way from -400 to 0 on a linear curve; then a third of it over three frames.
    EXPECT_NEAR(Panel->LocalPosition().y, -300.f, 1e-3f);
    // 0.1875 s is three frames of 0.0625 s, so the first frame of the second slide reaches about
    // -266.7.
    Popup->Time = 0.1875f;  // takes effect on the next tween only
    Popup->Show();
    Frames(1);
    EXPECT_NEAR(Panel->LocalPosition().y, -400.f + 400.f / 3.f, 1e-3f);
}

// How each type closes: when the panel is gone and when the background is.
struct CloseCase {
    PopupTweenType Type;
    // Both limits count frames after Hide, and at the given frame the object is already inactive.
    // 0 means gone within the Hide call.
    int PanelGoneAfter;
    int BackgroundGoneAfter;
};

class PopupHideTest : public PopupBaseTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupHideTest, ClosesOnTheHideCurveAndDeactivatesWhenDone) {
    const CloseCase c = GetParam();
    MakePopup(c.Type);
    Open();
    Popup->Hide();
    // IsShow drops at once, although the panel remains visible until its tween ends.
    EXPECT_FALSE(Popup->IsShow());
    int frame = 0;
    // Checks before advancing, and runs through the last frame inclusive. With four frames to a
    // tween, Scale keeps the panel for frames 0 to 3 and the background for 0 to 7, and both are
    // off at frame 8.
    for (; frame <= c.BackgroundGoneAfter; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Active(Panel), frame < c.PanelGoneAfter);
        EXPECT_EQ(Active(Background), frame < c.BackgroundGoneAfter);
        if (c.Type != PopupTweenType::Static && frame == FramesPerTween / 2) {
            // Hiding runs backwards on InQuad, so half way through the panel still has 1 - 0.25 =
            // 0.75 of its progress.
            EXPECT_NEAR(PanelProgress(), 1.f - engine::Easing::Evaluate(Ease::InQuad, 0.5f), 1e-4f);
        }
        Frames(1);
    }
    // Static is left out because no tween moves its panel: its scale and alpha stay as they were
    // when it closed.
    if (c.Type != PopupTweenType::Static) {
        EXPECT_FLOAT_EQ(PanelProgress(), 0.f);
        EXPECT_FLOAT_EQ(Alpha(Background), 0.f);
    }
    EXPECT_FALSE(Popup->IsShow());
}

INSTANTIATE_TEST_SUITE_P(Types, PopupHideTest,
                         ::testing::Values(
                             // The background starts clearing once the panel has shrunk or slid away.
                             CloseCase{PopupTweenType::Scale, FramesPerTween, 2 * FramesPerTween},
                             CloseCase{PopupTweenType::Position, FramesPerTween, 2 * FramesPerTween},
                             CloseCase{PopupTweenType::Fade, FramesPerTween, FramesPerTween},
                             CloseCase{PopupTweenType::Static, 0, 0}),
                         [](const auto& info) { return std::string(NameOf(info.param.Type)); });

TEST_F(PopupBaseTest, ScaleBackgroundHoldsItsOpacityUntilThePanelHasGone) {
    MakePopup(PopupTweenType::Scale);
    Open();
    Popup->Hide();
    // One frame before the panel has gone, the background must not have started to clear.
    Frames(FramesPerTween - 1);
    EXPECT_FLOAT_EQ(Alpha(Background), Opacity);
    // The first frame finishes the panel; the rest is half of the background's own tween, which
    // leaves 0.8 * 0.75 = 0.6 opacity.
    Frames(1 + FramesPerTween / 2);
    EXPECT_FALSE(Active(Panel));
    EXPECT_NEAR(Alpha(Background), Opacity * (1.f - engine::Easing::Evaluate(Ease::InQuad, 0.5f)), 1e-4f);
}

TEST_F(PopupBaseTest, StaticTypeOpensAndClosesInTheSameFrame) {
    MakePopup(PopupTweenType::Static);
    // An odd scale that neither end of Stats would produce, so any tween touching the panel would
    // show.
    Panel->SetLocalScale({0.5f, 0.5f, 0.5f});
    Popup->Show();
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_TRUE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    EXPECT_FLOAT_EQ(Panel->LocalScale().x, 0.5f);  // no tween touches it
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    Popup->Hide();
    EXPECT_FALSE(Popup->IsShow());
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
}

class PopupWithoutBackgroundTest : public PopupBaseTest, public ::testing::WithParamInterface<PopupTweenType> {};

TEST_P(PopupWithoutBackgroundTest, OpensAndClosesTheSameWay) {
    MakePopup(GetParam(), false);
    Open();
    EXPECT_TRUE(Active(Panel));
    EXPECT_FLOAT_EQ(PanelProgress(), 1.f);
    Popup->Hide();
    // One tween time is enough for every type here, since no background has to clear afterwards.
    Frames(FramesPerTween);
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Popup->IsShow());
    // A popup without a background is a valid setup and must not log anything, unlike one without
    // a panel.
    EXPECT_TRUE(Logged().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, PopupWithoutBackgroundTest,
                         ::testing::Values(PopupTweenType::Scale, PopupTweenType::Position, PopupTweenType::Static,
                                           PopupTweenType::Fade),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Reopening or closing again half way: the newer call wins and nothing left over from the
// older one switches the panel off or drags it elsewhere.
class PopupInterruptTest : public PopupBaseTest, public ::testing::WithParamInterface<PopupTweenType> {};

TEST_P(PopupInterruptTest, ShowWhileHidingStaysOpen) {
    MakePopup(GetParam());
    Open();
    Popup->Hide();
    Frames(FramesPerTween / 2);
    Popup->Show();
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_FLOAT_EQ(PanelProgress(), 0.f);  // reopens from the start
    // A full Scale or Position close lasts two tween times, so three are enough for any leftover
    // step of the old hide to do its damage.
    Frames(3 * FramesPerTween);
    EXPECT_TRUE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    EXPECT_FLOAT_EQ(PanelProgress(), 1.f);
    EXPECT_FLOAT_EQ(Alpha(Background), Opacity);
    EXPECT_TRUE(Popup->IsShow());
}

TEST_P(PopupInterruptTest, ShowAfterThePanelHasGoneButTheBackgroundIsStillClearing) {
    MakePopup(GetParam());
    Open();
    Popup->Hide();
    // One frame past the panel's end. For Scale and Position the background is now clearing; for
    // Fade both are already gone, so this is a plain reopening.
    Frames(FramesPerTween + 1);
    Popup->Show();
    Frames(3 * FramesPerTween);
    EXPECT_TRUE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    EXPECT_FLOAT_EQ(Alpha(Background), Opacity);
}

TEST_P(PopupInterruptTest, HideWhileShowingClosesFully) {
    MakePopup(GetParam());
    Popup->Show();
    // A single frame leaves the opening tween only a quarter done when the hide takes over.
    Frames(1);
    Popup->Hide();
    EXPECT_FALSE(Popup->IsShow());
    Frames(3 * FramesPerTween);
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
    EXPECT_FLOAT_EQ(PanelProgress(), 0.f);
    // Neither the interrupted show nor the finished hide may leave a tween behind.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_P(PopupInterruptTest, ExitMidwayThenShowRunsOneCleanTween) {
    MakePopup(GetParam());
    Popup->Show();
    Frames(1);
    Popup->Exit();
    EXPECT_FALSE(Popup->IsShow());
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
    Popup->Show();
    Frames(FramesPerTween / 2);
    // Half way on the linear curve from a fresh start; a tween carried over from before Exit could
    // pull the panel off this value.
    EXPECT_NEAR(PanelProgress(), 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Types, PopupInterruptTest,
                         ::testing::Values(PopupTweenType::Scale, PopupTweenType::Position, PopupTweenType::Fade),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_F(PopupBaseTest, ExitClosesAtOnceFromOpen) {
    MakePopup(PopupTweenType::Scale);
    Open();
    Popup->Exit();
    EXPECT_FALSE(Popup->IsShow());
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
}

TEST_F(PopupBaseTest, ScaleShowTakesItsTimeAndHideClearsTheBackgroundInAsMuchAgain) {
    MakePopup(PopupTweenType::Scale);
    Popup->Time = 0.3f;
    Popup->Show();
    // Steps once with a given duration instead of whole frames. 0.299 s falls just short of the
    // 0.3 s tween, and 0.002 s more carries it past the end.
    Step(1, 0.299);
    EXPECT_LT(Panel->LocalScale().x, 1.f);
    Step(1, 0.002);
    EXPECT_EQ(Panel->LocalScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Alpha(Background), Opacity);
    Popup->Hide();
    // Slightly over one tween time: the panel is gone, but the background has yet to run its own
    // 0.3 s.
    Step(1, 0.302);
    EXPECT_FALSE(Active(Panel));
    EXPECT_TRUE(Active(Background));
    Step(1, 0.302);
    EXPECT_FALSE(Active(Background));
}

TEST_F(PopupBaseTest, AnUnknownTypeOnlyTogglesIsShow) {
    // 7 matches none of the types handled here, so neither panel nor background may be switched
    // on, though IsShow still follows Show and Hide.
    MakePopup(static_cast<PopupTweenType>(7));
    Popup->Show();
    Frames(FramesPerTween);
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
    Popup->Hide();
    EXPECT_FALSE(Popup->IsShow());
}

TEST_F(PopupBaseTest, MissingPanelIsReportedAndNothingBreaks) {
    MakePopup(PopupTweenType::Scale);
    // Clears the reference alone; the panel object still exists, but the popup can no longer reach
    // it.
    Popup->PanelMain.Reset();
    Popup->Show();
    EXPECT_TRUE(LoggedContaining("PanelMain"));
    Frames(FramesPerTween);
    Popup->Hide();
    Frames(2 * FramesPerTween);
    EXPECT_FALSE(Popup->IsShow());
    // The background still has to close without a panel to wait for, or it would stay over the
    // screen.
    EXPECT_FALSE(Active(Background));
}

TEST_F(PopupBaseTest, FadePanelWithoutImageIsReportedAndStillClosesOnTime) {
    MakePopup(PopupTweenType::Fade);
    // Has a transform but no Image, so there is no alpha to fade. PanelProgress would dereference
    // a null here, so the test looks at the active flag alone.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->transform()->SetParent(Popup->transform(), false);
    bare->SetActive(false);
    Panel = bare->transform();
    Popup->PanelMain.Reset(Panel);
    Popup->Show();
    EXPECT_TRUE(LoggedContaining("no Image"));
    Frames(FramesPerTween);
    Popup->Hide();
    // Without anything to fade, the panel must still stay for the whole tween time and go on its
    // last frame.
    Frames(FramesPerTween - 1);
    EXPECT_TRUE(Active(Panel));
    Frames(1);
    EXPECT_FALSE(Active(Panel));
}

TEST_F(PopupBaseTest, OvershootingCurvesKeepOpacityWithinRange) {
    MakePopup(PopupTweenType::Fade);
    // OutBack runs past its end value before settling, and with Fade the background follows the
    // show curve too, so both are checked on every frame.
    Popup->CurveShow = Ease::OutBack;
    Popup->Show();
    for (int i = 0; i < FramesPerTween; ++i) {
        Frames(1);
        EXPECT_LE(Alpha(Panel), 1.f);
        EXPECT_GE(Alpha(Background), 0.f);
    }
}

// Close plays the animator's "Close" state only from "Open", and exits 0.5 s later in any case.
struct AnimatorCase {
    const char* Name;
    bool WithAnimator;
    const char* StartState;
    // The state expected right after Close is called, before any frame has run.
    const char* StateAfterClose;
};

class PopupCloseTest : public PopupBaseTest, public ::testing::WithParamInterface<AnimatorCase> {};

TEST_P(PopupCloseTest, ExitsHalfASecondLater) {
    const AnimatorCase c = GetParam();
    // Static has no tween, so all the delay measured below comes from Close itself.
    MakePopup(PopupTweenType::Static);
    engine::Animator* animator = nullptr;
    if (c.WithAnimator) {
        animator = Popup->gameObject()->AddComponent<engine::Animator>();
        animator->AddState("Idle").AddState("Open").AddState("Close", 0, 1, false);
        // Puts the animator in the case's starting state before Close looks at it.
        animator->Play(c.StartState);
        Popup->Animator.Reset(animator);
    }
    Popup->Show();
    Popup->Close();
    if (animator) {
        EXPECT_EQ(animator->CurrentStateName(0), c.StateAfterClose);
    }
    Frames(7);  // 0.4375 s
    // Unlike Hide, Close leaves the popup counted as shown until its delay has passed.
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_TRUE(Active(Panel));
    // Nine frames make 0.5625 s, so the half second falls between the two checks.
    Frames(2);
    EXPECT_FALSE(Popup->IsShow());
    EXPECT_FALSE(Active(Panel));
    EXPECT_FALSE(Active(Background));
}

// From "Idle" the animator is left alone. The last case builds no animator, so its two state
// strings are never read.
INSTANTIATE_TEST_SUITE_P(Animators, PopupCloseTest,
                         ::testing::Values(AnimatorCase{"FromOpen", true, "Open", "Close"},
                                           AnimatorCase{"FromOtherState", true, "Idle", "Idle"},
                                           AnimatorCase{"WithoutAnimator", false, "", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PopupBaseTest, ShowCancelsAPendingClose) {
    MakePopup(PopupTweenType::Static);
    Popup->Show();
    Popup->Close();
    // 0.125 s in, so the exit is still pending when Show is called again.
    Frames(2);
    Popup->Show();
    // A whole second, well beyond the moment the cancelled exit would have closed the popup.
    Frames(16);
    EXPECT_TRUE(Popup->IsShow());
    EXPECT_TRUE(Active(Panel));
}

}  // namespace
