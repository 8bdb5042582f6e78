#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/DrawnMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/WindowLoop.h"
#include "game/Constants.h"
#include "game/match/Mission.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/P_Controller.h"
#include "game/player/ThirdPersonCamera.h"
#include "render/GameWindowFixture.h"
#include "ui/home/PopupInputName.h"

using namespace engine;

namespace {

constexpr int Settle = 20;  // frames of walking before measuring, to reach full speed
constexpr int Measured = 60;

// The real match in a hidden window at 60 frames a second: the autopilot brings the player in,
// then lets go, and the player walks back towards the camera holding "S" (a wall stands ahead).
class SmoothWalkWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        VexSave::SetFirstTutorial();  // a returning player: no first-match card
        PopupInputName::SetName();
    }
};

struct Sample {
    Vector3 Feet;    // where the walker is
    Vector3 Camera;  // where the follow camera stands as the frame is drawn
};

TEST_F(SmoothWalkWindowTest, WalkingTheCameraMovesOnEveryFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(Constants::GameScene));
    Ref<Autopilot> pilot(GameObject::Create("Autopilot")->AddComponent<Autopilot>());
    int walkingFrom = -1;
    std::vector<Sample> samples;
    WindowOptions options;
    options.Width = 640;
    options.Height = 360;
    options.Hidden = true;
    options.Frames = 1200;  // the wheel comes in well before; the run ends once measured
    options.FixedDeltaTime = 1.0 / 60.0;
    options.RenderScale = 1.f;
    // The window's own events would let the key go: hold it as a scripted run does.
    options.BeforeStep = [&](int) {
        if (walkingFrom >= 0) Input::SetKey(KeyCode::S, true);
    };
    options.AfterStep = [&](int frame) {
        P_Controller* player = P_Controller::HasInstance() ? P_Controller::Instance() : nullptr;
        if (walkingFrom < 0) {
            if (!player || !player->Character || !Mission::HasInstance() || Mission::IsMatchFrozen()) return;
            if (Autopilot* p = pilot.Get()) DestroyImmediate(p->gameObject());
            player->SetInput(std::make_shared<DevicePlayerInput>(GameEnum::ControllerType::Keyboard));
            walkingFrom = frame;
            return;
        }
        if (frame < walkingFrom + Settle || !player || !player->CharacterCamera) return;
        samples.push_back({player->Character->transform()->Position(), player->CharacterCamera->transform()->Position()});
        if (static_cast<int>(samples.size()) == Measured) Application::Quit();
    };
    int code = WindowLoop::Run(options);
    Input::SetKey(KeyCode::S, false);
    if (code != 0 && WindowLoop::LastRun().Frames == 0) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_GE(walkingFrom, 0) << "the match never started";
    ASSERT_EQ(static_cast<int>(samples.size()), Measured);

    std::ostringstream trace;
    int stillFeet = 0, stillCamera = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const float feet = glm::distance(samples[i].Feet, samples[i - 1].Feet);
        const float camera = glm::distance(samples[i].Camera, samples[i - 1].Camera);
        stillFeet += feet < 1e-4f;
        stillCamera += camera < 1e-3f;
        trace << i << ": feet " << feet << " camera " << camera << "\n";
    }
    const float walked = glm::distance(samples.back().Feet, samples.front().Feet);
    ASSERT_GT(walked, 3.f) << "the player did not walk\n"
                           << trace.str();
    // 50 steps a second in 60 frames: the walker itself stands still on about one frame in six.
    EXPECT_GE(stillFeet, 8) << trace.str();
    EXPECT_EQ(stillCamera, 0) << trace.str();
    EXPECT_FALSE(DrawnMotion::Tracks().empty());
}

}  // namespace
