/*
 * Checks two button feedback components, one that shrinks the widget while the pointer is held and
 * one that dips it briefly on a click. Input goes through simulated mouse events, except where a
 * test calls the click handler directly to control timing. The scale the component finds at
 * creation decides what it restores later, so each test sets that scale before adding it. A frame
 * lasts 0.0625 s, which places the tenth-of-a-second release between the first and second frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/Jq_ButtonEvents.h"
#include "framework/Jq_ButtonNoEvents.h"
#include "PopupFixture.h"

using engine::Vector3;

namespace {

const Vector3 Pressed{0.9f, 0.9f, 0.9f};

// A button in the middle of a 1280 x 720 screen, pressed and released through the event system.
class ButtonFeedbackTest : public PopupFixture {
protected:
    template <typename Feedback>
    Feedback* MakeButton(const Vector3& scale) {
        // The scale is set before the feedback component is added, because the component takes its
        // restore scale from what it finds then.
        engine::Canvas* canvas = MakeCanvas();
        Widget = MakeWidget("Button", canvas->transform());
        Widget->transform()->SetLocalScale(scale);
        Widget->AddComponent<engine::Button>()->OnClick.AddListener([this] { ++Clicks; });
        return Widget->AddComponent<Feedback>();
    }
    static void PointerDown() {
        engine::Input::MoveMouse({640, 360});
        engine::Input::SetMouseButton(0, true);
        Frames(1);
    }
    // The pointer has not moved since PointerDown, so the release lands on the same widget and
    // counts as a click.
    static void PointerUp() {
        engine::Input::SetMouseButton(0, false);
        Frames(1);
    }
    static void Tap() {
        PointerDown();
        PointerUp();
    }
    float ScaleX() const { return Widget->transform()->LocalScale().x; }

    engine::GameObject* Widget = nullptr;
    int Clicks = 0;
};

// The scale a widget returns to, by its scale when the component was created. Widgets created
// at zero scale cannot be hit until they have grown (a popup opening), so they are tapped at 1.
struct RestoreCase {
    // Becomes the test name's suffix, so it must be unique and made of letters and digits.
    const char* Name;
    float Initial;
    float TappedAt;
    float AfterPressEvents;  // Jq_ButtonEvents
    float AfterTapNoEvents;  // Jq_ButtonNoEvents
};

class ButtonRestoreTest : public ButtonFeedbackTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(ButtonRestoreTest, PressEventsShrinkWhileHeldAndRestore) {
    const RestoreCase c = GetParam();
    MakeButton<Jq_ButtonEvents>(Vector3(c.Initial));
    // Changed after creation on purpose: the component has already noted c.Initial, and a widget
    // at zero scale could not be hit.
    Widget->transform()->SetLocalScale(Vector3(c.TappedAt));
    PointerDown();
    EXPECT_EQ(Widget->transform()->LocalScale(), Pressed);
    Frames(10);
    EXPECT_EQ(Widget->transform()->LocalScale(), Pressed);  // held: stays pressed
    PointerUp();
    // Created at 0 or 1e-6 it returns to 1, but 1e-3 is restored as it is, so the cut-off for
    // "zero" lies between 1e-6 and 1e-3.
    EXPECT_EQ(Widget->transform()->LocalScale(), Vector3(c.AfterPressEvents));
    EXPECT_EQ(Clicks, 1);  // the button itself still clicks
}

TEST_P(ButtonRestoreTest, TapDipsAndRestoresAfterATenthOfASecond) {
    const RestoreCase c = GetParam();
    MakeButton<Jq_ButtonNoEvents>(Vector3(c.Initial));
    Widget->transform()->SetLocalScale(Vector3(c.TappedAt));
    PointerDown();
    EXPECT_FLOAT_EQ(ScaleX(), c.TappedAt);  // only the click dips it
    PointerUp();
    EXPECT_EQ(Widget->transform()->LocalScale(), Pressed);
    Frames(1);  // 0.0625 s
    EXPECT_EQ(Widget->transform()->LocalScale(), Pressed);
    Frames(1);  // 0.125 s
    // Here a widget created at 0.5 or 1e-3 comes back at 1, unlike with the press events, while
    // 1.25 is kept.
    EXPECT_EQ(Widget->transform()->LocalScale(), Vector3(c.AfterTapNoEvents));
    EXPECT_EQ(Clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, ButtonRestoreTest,
                         ::testing::Values(RestoreCase{"Unit", 1.f, 1.f, 1.f, 1.f},
                                           RestoreCase{"Half", 0.5f, 0.5f, 0.5f, 1.f},
                                           RestoreCase{"Zero", 0.f, 1.f, 1.f, 1.f},
                                           RestoreCase{"AlmostZero", 1e-6f, 1.f, 1.f, 1.f},
                                           RestoreCase{"SlightlyAboveZero", 1e-3f, 1.f, 1e-3f, 1.f},
                                           RestoreCase{"Large", 1.25f, 1.25f, 1.25f, 1.25f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ButtonFeedbackTest, CustomPressedScaleIsUsed) {
    MakeButton<Jq_ButtonEvents>(Vector3(1))->Scale = {0.8f, 0.7f, 1.f};
    PointerDown();
    EXPECT_EQ(Widget->transform()->LocalScale(), Vector3(0.8f, 0.7f, 1.f));
}

TEST_F(ButtonFeedbackTest, DeactivatedWhilePressedComesBackAtItsScale) {
    MakeButton<Jq_ButtonEvents>(Vector3(1.25f));
    PointerDown();
    Widget->SetActive(false);
    // Checked before reactivating, so the restore has to happen on deactivation itself.
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
    Widget->SetActive(true);
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
}

TEST_F(ButtonFeedbackTest, DisablingTheTapFeedbackRestoresAtOnce) {
    auto* feedback = MakeButton<Jq_ButtonNoEvents>(Vector3(1));
    Tap();
    ASSERT_EQ(Widget->transform()->LocalScale(), Pressed);
    feedback->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f);
    feedback->SetEnabled(true);
    // 0.25 s is well past the tenth of a second, so a release left over from before the disabling
    // would show here.
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f);
}

TEST_F(ButtonFeedbackTest, TwoTapsWithinATenthStayPressedUntilATenthAfterTheSecond) {
    auto* feedback = MakeButton<Jq_ButtonNoEvents>(Vector3(1));
    feedback->OnPointerClick({});
    Frames(1);
    feedback->OnPointerClick({});  // 0.0625 s after the first
    Frames(1);                     // the first tap's release would be due now
    EXPECT_EQ(Widget->transform()->LocalScale(), Pressed);
    // Now 0.1875 s after the first tap and 0.125 s after the second, so the second tap's release
    // is due.
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f);
}

}  // namespace
