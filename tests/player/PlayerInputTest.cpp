/*
 * Tests how keys, mouse, on-screen sticks and a controller become walking, looking and jumping in
 * the different controller modes. The walk test runs once per case: it sets mode and camera,
 * performs the case's press and compares the way covered with the expected direction. The look
 * tests turn the camera and scale the mouse by the stored settings, and the last ones follow the
 * moving callback, the jump and the animator's values. ControllerType has to be set before
 * SetInput(nullptr), so that the new input is made for that mode.
 */
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/input/Cursor.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/MouseSettings.h"
#include "game/player/ThirdPersonCamera.h"
#include "PlayerFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// Press is kept as a function and run in the test body, because SetUp resets the input and would
// wipe out anything pressed while the cases were being built.
struct MoveCase {
    const char* Name;
    GameEnum::ControllerType Mode;
    std::function<void()> Press;
    float CameraYaw;
    Vector3 Expected;  // direction walked; zero: the input does not move in this mode
};

class PlayerMoveTest : public PlayerFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMoveTest, WalksRelativeToTheCamera) {
    const MoveCase& c = GetParam();
    P_Controller* p = SpawnPlayer("Dad");
    p->ControllerType = c.Mode;
    p->SetInput(nullptr);  // a device input in the new mode
    p->SetBeginRotation(c.CameraYaw);
    // Two frames for the camera to take its new yaw, before the start position is read and the
    // input begins.
    Step(2);
    const Vector3 start = p->transform()->Position();
    // Sets a state that stays held; it is let go only by the reset further down.
    c.Press();
    StepSeconds(1.0);
    Vector3 moved = p->transform()->Position() - start;
    moved.y = 0;
    // A zero vector has no direction to compare, so these cases are judged by distance alone and
    // end here.
    if (c.Expected == Vector3(0)) {
        EXPECT_LT(engine::Vec::Magnitude(moved), 0.05f);
        return;
    }
    // In one second the character should cover about CurrentSpeed. The lower bound leaves room for
    // speeding up, and the dot product of 0.98 allows a heading about 11 degrees off.
    EXPECT_GT(engine::Vec::Magnitude(moved), 0.6f * p->CurrentSpeed);
    EXPECT_LT(engine::Vec::Magnitude(moved), 1.05f * p->CurrentSpeed) << "never faster than the walking speed";
    EXPECT_GT(glm::dot(engine::Vec::Normalized(moved), c.Expected), 0.98f);
    // Lets go of keys, sticks and controller alike, so the test need not know what the case
    // pressed.
    Input::ResetForTests();
    StepSeconds(0.2);
    EXPECT_LT(engine::Vec::Magnitude(Walker(p)->Velocity()), 0.05f) << "stops when let go";
}

// The three helpers return a function that does the pressing later. The argument is captured by
// value, since the helper's own call is long over by then.
const auto Key = [](KeyCode k) { return [k] { Input::SetKey(k, true); }; };
const auto LeftStick = [](Vector2 v) { return [v] { Input::SetOnScreenStick(engine::Stick::Left, v); }; };
const auto PadStick = [](Vector2 v) {
    return [v] {
        // Connected as part of the press, so that the cases without a controller run with none
        // present.
        Input::SetGamepadConnected(true);
        Input::SetGamepadAxis(engine::GamepadAxis::LeftX, v.x);
        Input::SetGamepadAxis(engine::GamepadAxis::LeftY, v.y);
    };
};

// At yaw 90 forward is +x and at -90 it is -x, so the turned cases fail if the input is taken
// along the world axes. The dead-zone stick {0.1, 0.1} is only about 0.14 long. The names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayerMoveTest,
    ::testing::Values(MoveCase{"KeyboardW", GameEnum::ControllerType::Keyboard, Key(KeyCode::W), 0, {0, 0, 1}},
                      MoveCase{"KeyboardLeftArrow", GameEnum::ControllerType::Keyboard, Key(KeyCode::LeftArrow), 0, {-1, 0, 0}},
                      MoveCase{"KeyboardWCameraTurned", GameEnum::ControllerType::Keyboard, Key(KeyCode::W), 90, {1, 0, 0}},
                      MoveCase{"BlueStackD", GameEnum::ControllerType::BlueStack, Key(KeyCode::D), 0, {1, 0, 0}},
                      MoveCase{"MobileStick", GameEnum::ControllerType::Mobile, LeftStick({0, 1}), 0, {0, 0, 1}},
                      MoveCase{"MobileStickCameraTurned", GameEnum::ControllerType::Mobile, LeftStick({0, 1}), -90, {-1, 0, 0}},
                      MoveCase{"MobileIgnoresKeys", GameEnum::ControllerType::Mobile, Key(KeyCode::W), 0, {0, 0, 0}},
                      MoveCase{"KeyboardController", GameEnum::ControllerType::Keyboard, PadStick({0, 1}), 90, {1, 0, 0}},
                      MoveCase{"BlueStackController", GameEnum::ControllerType::BlueStack, PadStick({-1, 0}), 0, {-1, 0, 0}},
                      MoveCase{"MobileController", GameEnum::ControllerType::Mobile, PadStick({0, -1}), 0, {0, 0, -1}},
                      MoveCase{"ControllerDeadZone", GameEnum::ControllerType::Keyboard, PadStick({0.1f, 0.1f}), 0, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });


using PlayerLookTest = PlayerFixture;

TEST_F(PlayerLookTest, MouseLooksOnKeyboardWhileThePointerIsHeldAndTheRightStickOtherwise) {
    struct Row {
        GameEnum::ControllerType Mode;
        bool Mouse;
        bool Captured;
        bool ExpectTurn;
    } rows[] = {
        {GameEnum::ControllerType::Keyboard, true, true, true},
        {GameEnum::ControllerType::Keyboard, true, false, false},
        {GameEnum::ControllerType::Keyboard, false, false, false},
        {GameEnum::ControllerType::Mobile, false, false, true},
        {GameEnum::ControllerType::Mobile, true, true, false},
        {GameEnum::ControllerType::BlueStack, false, false, true},
        {GameEnum::ControllerType::BlueStack, true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(GameEnum::ToString(r.Mode)) + (r.Mouse ? " mouse" : " right stick") +
                     (r.Captured ? ", pointer held" : ", pointer free"));
        // Every row starts over with a reset loop, cleared input and a new character, so a stick
        // still held from the row before cannot turn this camera.
        engine::PlayerLoop::ResetForTests();
        Input::ResetForTests();
        P_Controller* p = SpawnPlayer("Dad");
        p->ControllerType = r.Mode;
        p->SetInput(nullptr);
        engine::Cursor::SetCaptured(r.Captured);
        ThirdPersonCamera* cam = p->CharacterCamera.Get();
        const float yaw = cam->Yaw;
        if (r.Mouse) {
            Input::AddMouseDelta({20, 0});
        } else {
            Input::SetOnScreenStick(engine::Stick::Right, {0.5f, 0});
        }
        Step();
        if (r.ExpectTurn) {
            // For the mouse only the direction is checked here. For the stick the amount is known
            // too: half deflection over one frame gives half of CurrentPitch.
            const float expected = r.Mouse ? 0.f : 0.5f * p->CurrentPitch();
            EXPECT_GT(cam->Yaw - yaw, 0.f);
            if (!r.Mouse) {
                EXPECT_NEAR(cam->Yaw - yaw, expected, 1e-4f) << "the stick is scaled by CurrentPitch";
            }
        } else {
            EXPECT_EQ(cam->Yaw, yaw);
        }
        // Looking around must leave the walking speed as it was.
        EXPECT_EQ(Walker(p)->MaxSpeed, p->CurrentSpeed);
    }
}

// The stored sensitivity scales the turn, invert-Y flips the vertical one, and a hand-edited
// store can neither freeze nor fling the view.
TEST_F(PlayerLookTest, MouseSettingsScaleAndFlipTheTurn) {
    // Stored is a percentage: 50 halves the turn and 200 doubles it. Values out of range are held
    // at the ends, so 0 acts like 10 and gives 0.1, and 100000 acts like 400 and gives 4.
    struct Row {
        const char* Name;
        int Stored;  // -1: no key
        bool Invert;
        float Factor;  // of the default turn
    } rows[] = {
        {"default", -1, false, 1.f},
        {"half", 50, false, 0.5f},
        {"double", 200, false, 2.f},
        {"inverted", 100, true, 1.f},
        {"zero stored", 0, false, 0.1f},
        {"absurd", 100000, false, 4.f},
    };
    // Held first, because the mouse does not turn the view while the pointer is free.
    engine::Cursor::SetCaptured(true);
    engine::PlayerPrefs::DeleteAll();
    // No frame is stepped in this test, so the same movement stays pending and each row reads it
    // again with only the settings changed.
    Input::AddMouseDelta({10, 10});
    const Vector2 standard = DevicePlayerInput::MouseLook();
    ASSERT_GT(standard.x, 0.f);
    ASSERT_GT(standard.y, 0.f);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        engine::PlayerPrefs::DeleteAll();
        // With -1 the key stays absent and the default applies, which is not the same as a stored
        // 0.
        if (r.Stored >= 0) engine::PlayerPrefs::SetInt(MouseSettings::SensitivityKey, r.Stored);
        MouseSettings::SetInvertY(r.Invert);
        const Vector2 look = DevicePlayerInput::MouseLook();
        EXPECT_NEAR(look.x, standard.x * r.Factor, 1e-4f);
        EXPECT_NEAR(look.y, standard.y * r.Factor * (r.Invert ? -1.f : 1.f), 1e-4f);
    }
}

TEST_F(PlayerLookTest, MobileReportsWhetherTheStickIsOffCentre) {
    P_Controller* p = SpawnPlayer("Baby");
    p->ControllerType = GameEnum::ControllerType::Mobile;
    p->SetInput(nullptr);
    std::vector<bool> reports;
    p->MovingCallback.AddListener([&](bool moving) { reports.push_back(moving); });
    Step();
    Input::SetOnScreenStick(engine::Stick::Left, {0.3f, 0});
    Step();
    Input::SetOnScreenStick(engine::Stick::Left, {0, 0});
    Step();
    // Exactly one report for each of the three frames: at rest, pushed and back at rest.
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(DevicePlayerInput::KeyFor(PlayerInput::ButtonCloset), KeyCode::E);
    EXPECT_EQ(DevicePlayerInput::KeyFor(PlayerInput::ButtonCardBoard), KeyCode::F);
}

TEST_F(PlayerLookTest, SpaceJumpsAndTheCharacterLandsAgain) {
    P_Controller* p = SpawnPlayer("Uncle");
    engine::Animator* anim = p->gameObject()->GetComponent<engine::Animator>();
    int landings = 0;
    // The walker has a single landing handler, so the one already set is kept and called first.
    // Replacing it outright would take away what it does on landing.
    auto previous = Walker(p)->OnLanded;
    Walker(p)->OnLanded = [&, previous] {
        if (previous) previous();
        ++landings;
    };
    ASSERT_TRUE(Walker(p)->IsGrounded());
    Tap(KeyCode::Space);
    // Long enough to be well off the ground and too short to be down again; the 1.5 s further on
    // cover the landing.
    StepSeconds(0.2);
    EXPECT_FALSE(Walker(p)->IsGrounded());
    EXPECT_GT(p->transform()->Position().y, 0.3f);
    EXPECT_FALSE(anim->GetBool("OnGround"));
    StepSeconds(1.5);
    EXPECT_TRUE(Walker(p)->IsGrounded());
    // Counted and not just noted, so that a landing reported twice would fail.
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(anim->GetBool("OnGround"));
    EXPECT_NEAR(p->transform()->Position().y, 0.f, 0.05f);
}

TEST_F(PlayerLookTest, WalkingDrivesTheLocomotionFloats) {
    P_Controller* p = SpawnPlayer("Dad");
    engine::Animator* anim = p->gameObject()->GetComponent<engine::Animator>();
    Input::SetKey(KeyCode::W, true);
    // A whole second each way, so that a value which rises and falls gradually has time to get
    // above 0.8 and back below 0.1.
    StepSeconds(1.0);
    EXPECT_GT(anim->GetFloat("Forward"), 0.8f);
    EXPECT_NEAR(anim->GetFloat("ForwardAttack"), 0.f, 1e-3f);
    Input::SetKey(KeyCode::W, false);
    StepSeconds(1.0);
    EXPECT_LT(anim->GetFloat("Forward"), 0.1f);
}

}  // namespace
