/*
 * Leaves something behind in each of several engine modules, calls PlayerLoop::ResetForTests once
 * and checks that the values are back at their starting state. A second test looks at the order in
 * which the modules are reset, because some have to go before others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/ModuleResets.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using ModuleResetsTest = EngineFixture;

// What a test leaves behind in every module, and the one call that puts it all back.
TEST_F(ModuleResetsTest, OneResetPutsEveryModuleBackAsTheProgramStarts) {
    GameObject* go = GameObject::Create("Moving");
    Tweens::Move(go->transform(), {5, 0, 0}, 10.f);
    Time::SetTimeScale(0.25f);
    // Moves the frame count off zero, so that its return to zero can be seen.
    Step(3);
    Input::SetKey(KeyCode::Space, true);
    Screen::SetSize(640, 480);
    ASSERT_TRUE(NavMesh::Build({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    // No frame runs between this call and the reset, so the request is still pending when the
    // reset comes.
    SceneManager::LoadScene("Nowhere");
    AudioClips::Add(std::make_shared<AudioClip>("beep", 22050, std::vector<int16_t>(100, 1)));
    ASSERT_TRUE(Tweens::IsTweening(go->transform()));
    ASSERT_TRUE(NavMesh::IsBuilt());

    PlayerLoop::ResetForTests();

    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_EQ(SceneManager::PendingScene(), "");
    EXPECT_EQ(AudioClips::Get("beep"), nullptr);
    // A full second of frames at the reset time scale of 1.
    Step(60);
    // 60 frames of 1/60 s give 1 s; with the earlier scale of 0.25 left in place it would be 0.25
    // s.
    EXPECT_NEAR(Time::GameTime(), 1.f, 1e-4);
}

TEST(ModuleResetsOrderTest, TweensGoBeforeTheWorldAndScenesAfterIt) {
    std::vector<std::string> modules = ModuleResets::Modules();
    // Gives a module's place in the list, or the list's size if it is absent. A missing name would
    // thus pass as "after" the others, which is why each name is first checked to occur exactly
    // once.
    auto at = [&](const std::string& m) {
        return std::find(modules.begin(), modules.end(), m) - modules.begin();
    };
    for (const char* m : {"core", "tween", "scene", "input", "ui", "navigation", "audio"})
        EXPECT_EQ(std::count(modules.begin(), modules.end(), m), 1) << m;
    EXPECT_LT(at("tween"), at("core"));
    EXPECT_LT(at("core"), at("scene"));
    EXPECT_LT(at("core"), at("navigation"));
}

}  // namespace
