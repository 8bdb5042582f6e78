/*
 * Plays the HUD's jump button with a simulated mouse and reads the character's walker to see
 * whether it took off and landed. Start has to run first in each test, because it finds the button
 * that the other helpers measure and click. TapJump presses and releases at the button's current
 * place on screen, then LeftTheGround watches for the take-off and waits for the landing. In
 * Keyboard mode the same click, and even a direct press on the input, must do nothing, while Space
 * still jumps.
 */
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/player/DevicePlayerInput.h"
#include "HudPlayerFixture.h"
#include "ui/hud/UI_Hud.h"

namespace {

using engine::Input;
using engine::Vector2;

// The jump button tapped with the mouse.
class MobileJumpTest : public HudPlayerFixture {
protected:
    void Start(std::optional<Mode> chosen) {
        HudPlayerFixture::Start(chosen);
        jump = hud->transform()->Find("Controls/Sticks/ButtonJump")->gameObject();
        // The path and the HUD's own field must name the same object, so that the tests click the
        // very button the HUD uses.
        ASSERT_EQ(jump, hud->JumpButton.Get());
        ASSERT_TRUE(Walker(player)->IsGrounded());
    }
    engine::Rect JumpRect() const { return ScreenRect(jump->transform()); }
    void TapJump() const {
        Input::MoveMouse(JumpRect().Center());
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }
    // Whether the character leaves the ground within a short while, then waits for it to land.
    bool LeftTheGround() const {
        bool airborne = false;
        // Polls at most 12 frames and stops at the first one in the air. The 1.5 s afterwards let
        // that jump finish, so the next tap starts from the ground.
        for (int i = 0; i < 12 && !airborne; ++i) {
            Step();
            airborne = !Walker(player)->IsGrounded();
        }
        StepSeconds(1.5);
        EXPECT_TRUE(Walker(player)->IsGrounded());
        return airborne;
    }

    engine::GameObject* jump = nullptr;
};

TEST_F(MobileJumpTest, TappingTheJumpButtonJumpsOncePerTapInMobileMode) {
    Start(Mode::Mobile);
    ASSERT_TRUE(jump->ActiveInHierarchy());
    const engine::Rect r = JumpRect();
    EXPECT_GE(r.Width, engine::Screen::Height() * 0.08f) << "big enough for a thumb";
    EXPECT_GT(r.XMin(), engine::Screen::Width() * 0.5f) << "under the right thumb";
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        TapJump();
        EXPECT_TRUE(LeftTheGround());
        // No press is held any more, so a tap that stayed latched could have the character in the
        // air again by now.
        StepSeconds(0.5);
        EXPECT_TRUE(Walker(player)->IsGrounded()) << "one jump per tap";
    }
    hud->ShowUi(false);
    Step();
    EXPECT_FALSE(jump->ActiveInHierarchy()) << "hidden with the in-match controls";
}

TEST_F(MobileJumpTest, OtherModesJumpWithTheirKeysAndShowNoJumpButton) {
    Start(std::nullopt);  // the templates' Keyboard
    EXPECT_FALSE(jump->ActiveInHierarchy());
    TapJump();
    EXPECT_FALSE(LeftTheGround()) << "nothing where the button would be";

    // Even a press that reached a Keyboard-mode input does not count.
    auto* device = dynamic_cast<DevicePlayerInput*>(player->GetInput());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->Mode(), Mode::Keyboard);
    device->PressOnScreenJump();
    EXPECT_FALSE(LeftTheGround());

    Tap(engine::KeyCode::Space);
    EXPECT_TRUE(LeftTheGround()) << "Space still jumps";
}

}  // namespace
