/*
 * Checks ScriptedPlayerInput both behind a real P_Controller and on its own. The fixture hands one
 * shared Input to the controller through the static InputFactory; a test then gives Input a target
 * or a button press, steps frames and looks at where Walker went. The last two tests use no
 * character and call EndFrame themselves, which shows when a press runs out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "game/player/P_Controller.h"
#include "game/player/PlayerInput.h"
#include "game/player/ScriptedPlayerInput.h"
#include "support/EngineFixture.h"

namespace {

// A character on a floor, taking its input from the scripted source through InputFactory.
class ScriptedInputFixture : public EngineFixture {
protected:
    // The factory is set before the controller is added, so it is in place whenever the controller
    // asks for its input. The floor box is 1 high and centred at -0.5, which puts its top at y =
    // 0, just below the player's start at 0.1.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->Size = {60, 1, 60};

        Input = std::make_shared<ScriptedPlayerInput>();
        P_Controller::InputFactory = [this] { return Input; };
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->transform()->SetPosition({0, 0.1f, 0});
        Walker = go->AddComponent<engine::KinematicWalker>();
        Player = go->AddComponent<P_Controller>();
        Player->Character = Walker;
        Player->CharacterMovement = Walker;
        Step(30);  // settle on the floor
    }
    void TearDown() override {
        // The factory is static and its lambda holds this fixture. Left in place, it would let a
        // later controller call into a destroyed object.
        P_Controller::InputFactory = nullptr;
        EngineFixture::TearDown();
    }

    std::shared_ptr<ScriptedPlayerInput> Input;
    engine::KinematicWalker* Walker = nullptr;
    P_Controller* Player = nullptr;
};

}  // namespace

// Compares addresses: the controller must hold this very object, or later calls on Input would not
// reach it.
TEST_F(ScriptedInputFixture, TheNewCharacterTakesTheScriptedInput) { EXPECT_EQ(Player->GetInput(), Input.get()); }

TEST_F(ScriptedInputFixture, MoveTowardsWalksThePlayerToThePointAndStops) {
    const engine::Vector3 point{6, 0, -4};
    Input->MoveTowards(point, 0.3f);
    int frames = 0;
    while (!Input->HasArrived(Player->transform()) && frames < 60 * 5) Step(), ++frames;
    // The loop also ends after 300 frames, so this tells an arrival from a timeout.
    ASSERT_TRUE(Input->HasArrived(Player->transform())) << "still " << engine::Vec::Distance(Player->transform()->Position(), point);
    // 7.2 m at CurrentSpeed 5 m/s takes about 1.5 s.
    EXPECT_LT(frames, 60 * 3);
    // Half a second more shows that the player stays there and was not just passing through. The
    // 0.6 below is wider than the arrival radius of 0.3, which leaves room for coming to a halt.
    Step(30);
    engine::Vector3 p = Player->transform()->Position();
    EXPECT_LT(engine::Vec::Magnitude(engine::Vector3(p.x - point.x, 0, p.z - point.z)), 0.6f) << "it stopped at the point";
    EXPECT_LT(engine::Vec::Magnitude(Walker->Velocity()), 0.1f);
}

TEST_F(ScriptedInputFixture, PressButtonByNameReachesTheController) {
    // Without firm ground at the start, being in the air three frames later would prove nothing.
    ASSERT_TRUE(Walker->IsGrounded());
    Input->PressButton(PlayerInput::ButtonJump);
    Step(3);
    EXPECT_FALSE(Walker->IsGrounded());
    EXPECT_GT(Player->transform()->Position().y, 0.05f);
    Step(120);
    EXPECT_TRUE(Walker->IsGrounded()) << "one press, one jump";
    // A press that was read again on landing would lift the walker off within these frames.
    Step(10);
    EXPECT_TRUE(Walker->IsGrounded());
}

TEST(ScriptedPlayerInput, APressLastsForTheFrameItIsConsumedIn) {
    engine::PlayerLoop::ResetForTests();
    ScriptedPlayerInput input;
    input.PressButton("Magnet");
    EXPECT_TRUE(input.GetButtonDown("Magnet"));
    EXPECT_TRUE(input.GetButton("Magnet"));
    EXPECT_FALSE(input.GetButtonDown("Speed"));
    // Ending the frame does not drop the press by itself; it is gone once the player loop has
    // moved on to the next frame.
    input.EndFrame();
    EXPECT_TRUE(input.GetButtonDown("Magnet")) << "a later reader of the same frame still sees it";
    engine::PlayerLoop::Step(1.0 / 60.0);
    EXPECT_FALSE(input.GetButtonDown("Magnet"));
    input.EndFrame();
    EXPECT_FALSE(input.GetButtonDown("Magnet"));

    input.HoldButton("Speed", true);
    engine::PlayerLoop::Step(1.0 / 60.0);
    input.EndFrame();
    EXPECT_TRUE(input.GetButton("Speed"));
    // Holding is not pressing: one frame on, the button still reads as held but no longer as newly
    // pressed. Letting go below works at once, without a step.
    EXPECT_FALSE(input.GetButtonDown("Speed"));
    input.HoldButton("Speed", false);
    EXPECT_FALSE(input.GetButton("Speed"));
}

TEST(ScriptedPlayerInput, DirectionsAreFlatAndAtMostOne) {
    ScriptedPlayerInput input;
    input.SetMoveDirection({3, 5, 4});
    // Dropping the height leaves (3, 0, 4) of length 5, which is scaled to (0.6, 0, 0.8). A set
    // direction needs neither argument, so both may be null.
    engine::Vector3 d = input.MoveDirection(nullptr, nullptr);
    EXPECT_FLOAT_EQ(d.y, 0.f);
    EXPECT_NEAR(engine::Vec::Magnitude(d), 1.f, 1e-5f);
    EXPECT_TRUE(input.IsMoving());
    input.StopMoving();
    EXPECT_FALSE(input.IsMoving());
    EXPECT_FLOAT_EQ(engine::Vec::Magnitude(input.MoveDirection(nullptr, nullptr)), 0.f);
}
