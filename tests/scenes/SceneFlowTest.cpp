/*
 * Follows the way from the splash or loading scene to the game scene, measured in game time, and
 * checks what the splash does with the saved record. The small scenes are built as JSON text
 * around a bar image and one flow component, and each SetUp writes a bare GameScene as the place
 * to arrive. Tests that loop over cases reset the engine and close the preferences first, then
 * store what the case needs, and load the scene last, because the flow reads the store as it
 * starts. The final test uses the real assets instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/SkinModels.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "ui/scenes/LoadingScene.h"
#include "ui/scenes/SplashScene.h"

namespace {

// The argument is the full JSON object of one component, placed in the Flow object. That component
// refers to the bar by the path Canvas/Bar, so the two names here must stay in step with the
// callers.
std::string BarScene(const std::string& component) {
    return R"({"objects": [
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Flow", "components": [)" +
           component + R"(]}]})";
}

std::string Splash(bool isTest = false, bool isTestFull = false) {
    return BarScene(std::string(R"({"type": "SplashScene", "Bar": {"ref": "Canvas/Bar"}, "IsTest": )") +
                    (isTest ? "true" : "false") + ", \"IsTestFull\": " + (isTestFull ? "true" : "false") + "}");
}

class SceneFlowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Close();  // an empty store in memory
        // One plain object is enough, since arrival is recognised by the name of the active scene.
        WriteAsset("scenes/GameScene.json", R"({"objects": [{"name": "Home"}]})");
        WriteAsset("scenes/LoadingScene.json", BarScene(R"({"type": "LoadingScene", "Bar": {"ref": "Canvas/Bar"}})"));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }

    // Steps until the game scene is active; the game time it took, or -1 after `limit` seconds.
    static float SecondsUntilGameScene(float limit = 20.f) {
        // Measures from the moment of the call, so callers add the seconds they have already
        // stepped.
        const float start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < limit) {
            Step();
            if (engine::SceneManager::GetActiveScene().Name == "GameScene") return engine::Time::GameTime() - start;
        }
        // Even with that time added the result stays far from the expected durations: -1 + 1 is 0,
        // not 3.1.
        return -1.f;
    }
    static float BarScaleX(const char* scene) {
        engine::GameObject* bar = engine::GameObject::Find("Bar");
        EXPECT_NE(bar, nullptr) << scene;
        // A missing bar gives -1, which also fails the callers' checks for a scale above 0.
        return bar ? bar->transform()->LocalScale().x : -1.f;
    }
};

TEST_F(SceneFlowTest, SplashWaitsLongerOnceAppOpenAdsMayShow) {
    // The app-open ad counts this launch when it starts (threshold 2); without it no such ad can show.
    const std::string appOpen = R"({"type": "AdsAppOpenAds", "IsOff": true, "SessionActive": 2})";
    // The launch itself adds one to the stored sessions: 0 becomes 1, below the threshold of 2, so
    // the wait is short; 1 becomes 2 and reaches it. Five sessions without the component still
    // give the short wait.
    struct Case {
        int StoredSessions;
        bool HasAppOpen;
        float Expected;
    } cases[] = {{0, true, 3.1f}, {1, true, 7.1f}, {5, true, 7.1f}, {5, false, 3.1f}};
    for (const Case& c : cases) {
        ResetEngine();
        engine::PlayerPrefs::Close();
        // Must be stored before the scene loads, because the count is taken at the start.
        engine::PlayerPrefs::SetInt("open_session", c.StoredSessions);
        std::string splash = Splash();
        // The last "]}" closes the object list and the whole scene, so text inserted before it
        // becomes one more object in the list.
        if (c.HasAppOpen) splash.insert(splash.rfind("]}"), R"(, {"name": "AppOpen", "components": [)" + appOpen + "]}");
        WriteAsset("scenes/SplashScene.json", splash);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SplashScene"));
        Step(60);  // 1 s: the bar has begun, and has not finished
        const float early = BarScaleX("splash");
        EXPECT_GT(early, 0.f) << c.StoredSessions;
        EXPECT_LT(early, 1.f) << c.StoredSessions;
        // Adds back the second stepped above; a long splash needs about 6.1 s more, which makes
        // 7.1.
        const float seconds = SecondsUntilGameScene() + 1.f;
        EXPECT_NEAR(seconds, c.Expected, 0.05f) << "sessions " << c.StoredSessions << ", app-open " << c.HasAppOpen;
    }
}

TEST_F(SceneFlowTest, SplashLoadsTheRecordAndTheTestSwitchesDecideHow) {
    struct Case {
        bool IsTest, IsTestFull;
        int Gold;        // the stored 250 gold survives unless the store is wiped
        bool IsKeyKept;  // an unrelated preference
        bool IsOwnsAll;  // skins 0-15, boxes 0-5, maps 0-4
    } cases[] = {
        {false, false, 250, true, false},
        {true, false, 0, false, false},
        {true, true, 0, false, true},
    };
    for (const Case& c : cases) {
        ResetEngine();
        engine::PlayerPrefs::Close();
        VexSave::Init();
        GameModels::SetGold(250);
        // A key outside the game record, which tells a wipe of the whole store from a mere reset
        // of the record.
        engine::PlayerPrefs::SetInt("some_setting", 7);
        VexSave::VexConfig = {};  // the splash must read the store itself
        WriteAsset("scenes/SplashScene.json", Splash(c.IsTest, c.IsTestFull));
        // Set to another value so that the 60 checked below must come from the splash.
        engine::Application::SetTargetFrameRate(0);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SplashScene"));
        const std::string label = std::to_string(c.IsTest) + "/" + std::to_string(c.IsTestFull);
        // Checked without a single step, so the loading and wiping must be done within
        // LoadSceneNow.
        EXPECT_EQ(GameModels::GetData().Gold, c.Gold) << label;
        EXPECT_EQ(engine::PlayerPrefs::HasKey("some_setting"), c.IsKeyKept) << label;
        // One missing item makes this false, so a false result means that not everything is owned,
        // not that nothing is.
        bool ownsAll = true;
        for (int id = 0; id <= 15; ++id) ownsAll = ownsAll && SkinModels::IsBuy(id);
        for (int id = 0; id <= 5; ++id) ownsAll = ownsAll && BoxModels::IsBuy(id);
        for (int map = 0; map <= 4; ++map) ownsAll = ownsAll && GameModels::IsUnlockMap(map);
        EXPECT_EQ(ownsAll, c.IsOwnsAll) << label;
        EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    }
}

TEST_F(SceneFlowTest, LoadingSceneFillsItsBarForTwoSecondsThenLoadsTheGame) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("LoadingScene"));
    Step(66);  // 1.1 s: half way
    EXPECT_GT(BarScaleX("loading"), 0.3f);
    EXPECT_LT(BarScaleX("loading"), 1.f);
    // The 1.1 s already stepped plus about 1.0 s more give the expected 2.1.
    EXPECT_NEAR(SecondsUntilGameScene() + 1.1f, 2.1f, 0.05f);
}

TEST_F(SceneFlowTest, ShippedScenesAreSetUpForPlayers) {
    // The real content: a shipped splash never wipes or replaces a player's progress.
    engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
    for (const char* name : {"SplashScene", "LoadingScene"}) {
        ResetEngine();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name)) << name;
        if (std::string(name) == "SplashScene") {
            SplashScene* splash = engine::FindObjectOfType<SplashScene>();
            ASSERT_NE(splash, nullptr);
            EXPECT_FALSE(splash->IsTest);
            EXPECT_FALSE(splash->IsTestFull);
            // The reference must lead to an existing bar in the real scene.
            EXPECT_TRUE(splash->Bar);
        } else {
            LoadingScene* loading = engine::FindObjectOfType<LoadingScene>();
            ASSERT_NE(loading, nullptr);
            EXPECT_TRUE(loading->Bar);
        }
    }
}

}  // namespace
