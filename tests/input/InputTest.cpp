/*
 * Feeds keys, mouse, touches, typed text and gamepad values into Input and checks what its queries
 * answer before and after a frame step. A fed event can be seen at once; Step then clears edges,
 * deltas and typed text, while held keys and the mouse position stay. The tests therefore follow
 * the order feed, query, step, query again. Input is static state shared by the whole process, so
 * the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::ResetForTests();
    }
    void TearDown() override {
        Input::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    struct Frame {
        bool Held, Down, Up;
    };
    auto read = [] {
        return Frame{Input::GetKey(KeyCode::F), Input::GetKeyDown(KeyCode::F), Input::GetKeyUp(KeyCode::F)};
    };
    // Compares all three answers at once and prints `when` on a mismatch, since the same three
    // checks serve every stage of the key's life.
    auto expect = [&](Frame f, const char* when) {
        Frame r = read();
        EXPECT_EQ(r.Held, f.Held) << when;
        EXPECT_EQ(r.Down, f.Down) << when;
        EXPECT_EQ(r.Up, f.Up) << when;
    };

    Input::SetKey(KeyCode::F, true);
    expect({true, true, false}, "fed, before the frame");
    Step();
    expect({true, false, false}, "after the pressing frame");
    Input::SetKey(KeyCode::F, true);  // the platform repeating a held key is no new press
    expect({true, false, false}, "repeat");
    // Holding needs no further events: after three silent frames the release must still give an up
    // edge.
    Step(3);
    Input::SetKey(KeyCode::F, false);
    expect({false, false, true}, "released");
    Step();
    expect({false, false, false}, "after the release frame");

    // Pressed and released between two frames: both edges are seen in the next frame.
    Input::SetKey(KeyCode::F, true);
    Input::SetKey(KeyCode::F, false);
    expect({false, true, true}, "tap");
    EXPECT_TRUE(Input::AnyKeyDown());
    Step();
    expect({false, false, false}, "after the tap");
}

TEST_F(InputTest, KeysSeenDuringTheFrameTheyArriveIn) {
    bool sawDown = false;
    int frames = 0;
    // The check runs inside the Update phase, because a press fed before Step must still be new
    // when game code reads it there.
    int system = PlayerLoop::AddSystem(LoopPhase::Update, [&] {
        ++frames;
        sawDown = sawDown || Input::GetKeyDown(KeyCode::Space);
        // In the second frame the press is old: the down edge is gone although the key was never
        // released.
        if (frames == 2) {
            EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
        }
    });
    Input::SetKey(KeyCode::Space, true);
    Step(2);
    // The system refers to locals of this test, so it has to be removed before they go out of
    // scope.
    PlayerLoop::RemoveSystem(system);
    EXPECT_TRUE(sawDown);
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    Input::SetKey(KeyCode::W, true);
    Input::SetMouseButton(0, true);
    Input::SetTouch(3, {10, 10}, true);
    // The press edges end with this frame, so the up edges below can only come from ReleaseAll.
    Step();
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // GetTouch takes an index into the current touches, not the number 3 the touch was fed with.
    // The canceled touch stays listed until the next step.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AxesCombineKeysAndSticks) {
    struct Case {
        const char* Label;
        std::vector<KeyCode> Keys;
        Vector2 Pad;
        float Horizontal, Vertical;
    };
    // The 0.6 that reads as 0.5 agrees with a dead zone of 0.2 whose remainder is stretched to
    // 0..1: (0.6 - 0.2) / 0.8 = 0.5. In the last row key and stick would add up to 2, and the axis
    // stops at 1.
    const Case cases[] = {
        {"nothing", {}, {0, 0}, 0, 0},
        {"D", {KeyCode::D}, {0, 0}, 1, 0},
        {"left arrow and W", {KeyCode::LeftArrow, KeyCode::W}, {0, 0}, -1, 1},
        {"A and D cancel", {KeyCode::A, KeyCode::D}, {0, 0}, 0, 0},
        {"stick in the dead zone", {}, {0.1f, -0.15f}, 0, 0},
        {"stick full left", {}, {-1, 0}, -1, 0},
        {"stick halfway past the dead zone", {}, {0, 0.6f}, 0, 0.5f},
        {"key and stick clamp", {KeyCode::D}, {1, 0}, 1, 0},
    };
    Input::SetGamepadConnected(true);
    for (const Case& c : cases) {
        // Keys of the previous row would otherwise still count. The stick is written in every row,
        // even when it is 0.
        Input::ReleaseAll();
        for (KeyCode k : c.Keys) Input::SetKey(k, true);
        Input::SetGamepadAxis(GamepadAxis::LeftX, c.Pad.x);
        Input::SetGamepadAxis(GamepadAxis::LeftY, c.Pad.y);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.Horizontal, 1e-5) << c.Label;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.Vertical, 1e-5) << c.Label;
    }
    // The on-screen stick, while touched, is the active device.
    Input::ReleaseAll();
    // The gamepad pushes fully right, yet the expected value is the on-screen stick's -0.3: the
    // two are not added, and no dead zone is taken off.
    Input::SetGamepadAxis(GamepadAxis::LeftX, 1);
    Input::SetOnScreenStick(Stick::Left, {-0.3f, 0});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    // LeftX was last set to 1, so the 0 expected below also shows that a disconnected gamepad no
    // longer drives the axis.
    Input::SetGamepadConnected(false);
    Input::SetOnScreenStick(Stick::Left, {0, 0});
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("No Such Axis"), 0.f);
}

TEST_F(InputTest, MouseAndTouchesAcrossFrames) {
    Input::MoveMouse({100, 100});
    Input::MoveMouse({130, 90});
    Input::AddMouseScroll({0, 1});
    EXPECT_EQ(Input::MouseDelta(), Vector2(30, -10));  // the first report is a position, not a move
    // The axis is the pixel move scaled by 0.1, so 30 reads as 3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.f);
    Step();
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 90));

    Input::SetTouch(5, {10, 20}, true);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    Step();
    // A touch with no new report in the following frame turns from Began to Stationary by itself.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    Input::SetTouch(5, {15, 20}, true);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(5, 0));
    Step();
    Input::SetTouch(5, {15, 25}, false);
    // A lifted touch is still counted in its last frame, so that readers can see the Ended phase.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TypedTextAndRepeatsLastOneFrame) {
    Input::AddText("名");
    Input::AddText("x");
    Input::SetKey(KeyCode::Backspace, true);
    Input::RepeatKey(KeyCode::Backspace);
    Input::RepeatKey(KeyCode::A);  // not held: ignored
    EXPECT_EQ(Input::InputString(), "名x");
    // Backspace is listed twice, once for the press and once for the repeat, in the order they
    // arrived.
    EXPECT_EQ(Input::KeyPresses(), (std::vector<KeyCode>{KeyCode::Backspace, KeyCode::Backspace}));
    Step();
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_TRUE(Input::KeyPresses().empty());
}

TEST_F(InputTest, GamepadButtonsHaveEdgesAndDisconnectReleasesThem) {
    Input::SetGamepadConnected(true);
    Input::SetGamepadButton(GamepadButton::South, true);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    Step();
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::South));
    Input::SetGamepadAxis(GamepadAxis::RightTrigger, -0.5f);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.f);  // triggers are 0..1
    // South is still held at this point. Disconnecting must let it go with an up edge, just as a
    // real release would.
    Input::SetGamepadConnected(false);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
}

}  // namespace
