/*
 * Plays the HUD's on-screen sticks by dragging the mouse over them and checks the effect on the
 * character, its camera and the shared stick values in Input. Each test calls Start with a mode
 * first, then finds the sticks by their path below the HUD. Drag leaves the mouse button down so
 * that a test can look at the held state, and Release ends it. Other tests check when the sticks
 * are shown, where they lie on the screen, and that a controller walks, looks, jumps and disguises
 * without them.
 */
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/player/P_Body.h"
#include "game/player/ThirdPersonCamera.h"
#include "HudPlayerFixture.h"
#include "ui/hud/UI_Hud.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class MobileSticksTest : public HudPlayerFixture {
protected:
    // A wrong path is reported together with its text and gives null, so callers have to check the
    // result before using it.
    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = hud->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    engine::Joystick* Stick(const char* name) const {
        engine::GameObject* go = At(std::string("Controls/Sticks/") + name);
        return go ? go->GetComponent<engine::Joystick>() : nullptr;
    }
    static engine::RectTransform* HandleOf(engine::Joystick* stick) { return stick->Handle.Get(); }
    // Mouse down on `from`, dragged by `by` over a few frames, still held.
    static void Drag(Vector2 from, Vector2 by) {
        Input::MoveMouse(from);
        Input::SetMouseButton(0, true);
        Step();
        // Moves a quarter of the way in each frame: a drag of {0, 90} passes 22.5, 45, 67.5 and 90
        // pixels, so the stick follows a moving pointer and not a single leap.
        for (int i = 1; i <= 4; ++i) {
            Input::MoveMouse(from + by * (static_cast<float>(i) / 4.f));
            Step();
        }
    }
    static void Release() {
        Input::SetMouseButton(0, false);
        Step();
    }
    // Drops the height, so that settling on the floor does not count as walking.
    Vector3 Ground(Vector3 v) const {
        v.y = 0;
        return v;
    }
};

TEST_F(MobileSticksTest, DraggingTheLeftStickWalksRelativeToTheCamera) {
    Start(Mode::Mobile);
    ASSERT_TRUE(player->IsMobile());
    engine::Joystick* move = Stick("StickMove");
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->gameObject()->ActiveInHierarchy());
    ASSERT_NE(HandleOf(move), nullptr);

    // Expected is in world axes and turns with the camera: the same upward drag walks along +z at
    // yaw 0 and along +x at yaw 90.
    struct Row {
        float CameraYaw;
        Vector2 Drag;  // pixels
        Vector3 Expected;
    } rows[] = {{0, {0, 90}, {0, 0, 1}}, {90, {0, 90}, {1, 0, 0}}, {0, {-90, 0}, {-1, 0, 0}}};
    for (const Row& r : rows) {
        SCOPED_TRACE("camera " + std::to_string(r.CameraYaw) + ", drag " + std::to_string(r.Drag.x) + "," +
                     std::to_string(r.Drag.y));
        // The camera is turned before the start position is read, so the distance below comes from
        // the drag alone.
        player->SetBeginRotation(r.CameraYaw);
        Step(2);
        const Vector3 start = player->transform()->Position();
        Drag(ScreenRect(move).Center(), r.Drag);
        EXPECT_TRUE(move->IsHeld());
        // The drag is normalised, so the dot product is the stick's deflection along it, and more
        // than half a unit is asked for.
        EXPECT_GT(glm::dot(move->Direction(), glm::normalize(r.Drag)), 0.5f);
        EXPECT_GT(glm::dot(HandleOf(move)->AnchoredPosition, r.Drag), 0.f) << "the handle follows the pointer";
        StepSeconds(1.0);
        const Vector3 moved = Ground(player->transform()->Position() - start);
        // One second at full speed would cover CurrentSpeed, and 0.4 of it leaves room for
        // speeding up. A dot product of 0.97 allows the heading to be about 14 degrees off.
        EXPECT_GT(engine::Vec::Magnitude(moved), 0.4f * player->CurrentSpeed);
        EXPECT_GT(glm::dot(engine::Vec::Normalized(moved), r.Expected), 0.97f);

        // Letting go must clear the value in Input as well as the handle. A value left there would
        // keep the character walking and spoil the next row.
        Release();
        EXPECT_FALSE(move->IsHeld());
        EXPECT_EQ(HandleOf(move)->AnchoredPosition, Vector2(0, 0));
        EXPECT_EQ(Input::OnScreenStick(engine::Stick::Left), Vector2(0, 0));
        StepSeconds(0.3);
        EXPECT_LT(engine::Vec::Magnitude(Walker(player)->Velocity()), 0.05f) << "stops when let go";
    }
}

TEST_F(MobileSticksTest, DraggingTheRightStickLooksWithoutWalking) {
    Start(Mode::Mobile);
    engine::Joystick* look = Stick("StickLook");
    ASSERT_NE(look, nullptr);
    ThirdPersonCamera* cam = player->CharacterCamera.Get();
    const float yaw = cam->Yaw;
    const Vector3 start = player->transform()->Position();
    Drag(ScreenRect(look).Center(), {70, 0});
    StepSeconds(0.5);
    // The difference is signed, so this also checks that dragging to the right raises the yaw.
    EXPECT_GT(cam->Yaw - yaw, 5.f);
    EXPECT_EQ(Input::OnScreenStick(engine::Stick::Left), Vector2(0, 0));
    EXPECT_LT(engine::Vec::Magnitude(Ground(player->transform()->Position() - start)), 0.05f);
    Release();
    // Read after the frame in which the stick was let go. From here on the yaw must not change at
    // all, hence the exact comparison.
    const float after = cam->Yaw;
    Step(5);
    EXPECT_EQ(cam->Yaw, after);
}

TEST_F(MobileSticksTest, TheSticksShowOnlyInMobileModeWithTheInMatchControls) {
    Start(std::nullopt);  // the templates' Keyboard
    engine::Joystick* move = Stick("StickMove");
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(At("Controls")->ActiveInHierarchy());
    EXPECT_FALSE(move->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Stick("StickLook")->gameObject()->ActiveInHierarchy());
    // A drag where the stick would be does nothing.
    const Vector3 start = player->transform()->Position();
    // The hidden stick still has a rectangle, so the drag goes exactly where it would be shown.
    Drag(ScreenRect(move).Center(), {0, 90});
    StepSeconds(0.5);
    EXPECT_EQ(Input::OnScreenStick(engine::Stick::Left), Vector2(0, 0));
    EXPECT_LT(engine::Vec::Magnitude(Ground(player->transform()->Position() - start)), 0.05f);
    Release();

    // The character's mode decides once it plays.
    player->ControllerType = Mode::Mobile;
    // The input goes together with the mode, so that the character takes a device input for
    // Mobile. The HUD needs a frame to follow.
    player->SetInput(nullptr);
    Step();
    EXPECT_TRUE(move->gameObject()->ActiveInHierarchy());
    // Mobile mode alone is not enough: the sticks also go away with the rest of the in-match
    // controls and come back with them.
    hud->ShowUi(false);
    Step();
    EXPECT_FALSE(move->gameObject()->ActiveInHierarchy());
    hud->ShowUi(true);
    Step();
    EXPECT_TRUE(move->gameObject()->ActiveInHierarchy());
}

TEST_F(MobileSticksTest, TheSticksStayOnScreenAndClearOfTheButtons) {
    Start(Mode::Mobile);
    // The origin is the bottom left corner, so a small YMax below means low on the screen.
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    for (const char* name : {"StickMove", "StickLook"}) {
        SCOPED_TRACE(name);
        engine::Joystick* stick = Stick(name);
        ASSERT_NE(stick, nullptr);
        const engine::Rect r = ScreenRect(stick);
        EXPECT_GE(r.Width, 150.f) << "big enough for a thumb";
        EXPECT_TRUE(screen.Contains({r.XMin(), r.YMin()}) && screen.Contains({r.XMax(), r.YMax()}));
        EXPECT_LT(r.YMax(), screen.Height * 0.5f) << "in the lower half";
        for (const char* button : {"Controls/ButtonCameraView", "Controls/ButtonCardBoard", "Controls/ButtonCloset/Button"}) {
            const engine::Rect b = ScreenRect(At(button)->GetComponent<engine::Button>());
            // Two rectangles overlap only if their spans cross on both axes. Touching edges do not
            // count: spans of 0 to 150 and 150 to 200 fail 150 < 150.
            const bool overlap = r.XMin() < b.XMax() && b.XMin() < r.XMax() && r.YMin() < b.YMax() && b.YMin() < r.YMax();
            EXPECT_FALSE(overlap) << button;
        }
    }
    EXPECT_LT(ScreenRect(Stick("StickMove")).XMax(), screen.Width * 0.5f) << "move on the left";
    EXPECT_GT(ScreenRect(Stick("StickLook")).XMin(), screen.Width * 0.5f) << "look on the right";
}

TEST_F(MobileSticksTest, AControllerPlaysThroughTheSameHud) {
    Start(std::nullopt);  // Keyboard, the templates' mode
    Input::SetGamepadConnected(true);
    ThirdPersonCamera* cam = player->CharacterCamera.Get();
    player->SetBeginRotation(90);
    Step(2);

    // Left stick forward: along the camera, which looks down +x.
    Vector3 start = player->transform()->Position();
    // Held for one second and set back to zero before measuring, so that the look and jump checks
    // further down start from a standing character.
    Input::SetGamepadAxis(engine::GamepadAxis::LeftY, 1.f);
    StepSeconds(1.0);
    Input::SetGamepadAxis(engine::GamepadAxis::LeftY, 0.f);
    const Vector3 moved = Ground(player->transform()->Position() - start);
    EXPECT_GT(engine::Vec::Magnitude(moved), 0.4f * player->CurrentSpeed);
    EXPECT_GT(glm::dot(engine::Vec::Normalized(moved), Vector3(1, 0, 0)), 0.97f);
    EXPECT_EQ(Input::OnScreenStick(engine::Stick::Left), Vector2(0, 0)) << "no on-screen stick took part";
    StepSeconds(0.3);

    // Right stick: turns the camera by the stick times the look factor, every frame.
    float yaw = cam->Yaw;
    Input::SetGamepadAxis(engine::GamepadAxis::RightX, 1.f);
    // Exactly one frame, because every further frame at full deflection would add another
    // CurrentPitch to the difference.
    Step();
    EXPECT_NEAR(cam->Yaw - yaw, player->CurrentPitch(), 1e-3f);
    Input::SetGamepadAxis(engine::GamepadAxis::RightX, 0.1f);  // inside the dead zone
    // Read again, since the full deflection has already turned the camera.
    yaw = cam->Yaw;
    Step();
    EXPECT_EQ(cam->Yaw, yaw);

    // South jumps, West disguises through the HUD's cardboard button.
    ASSERT_TRUE(Walker(player)->IsGrounded());
    // Down for a single frame. After 0.2 s the character is in the air, and 1.5 s more bring it
    // back to the ground before the disguise is tried.
    Input::SetGamepadButton(engine::GamepadButton::South, true);
    Step();
    Input::SetGamepadButton(engine::GamepadButton::South, false);
    StepSeconds(0.2);
    EXPECT_FALSE(Walker(player)->IsGrounded());
    StepSeconds(1.5);
    ASSERT_TRUE(Walker(player)->IsGrounded());
    P_Body* body = player->CharacterBody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsChangeBody());
    Input::SetGamepadButton(engine::GamepadButton::West, true);
    Step();
    Input::SetGamepadButton(engine::GamepadButton::West, false);
    Step();
    EXPECT_TRUE(body->IsChangeBody());
    EXPECT_TRUE(body->CardBoard->ActiveSelf());
}

}  // namespace
