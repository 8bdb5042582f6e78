#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"

// A clean world per test, with a private assets folder the test can write files into.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    // Every engine module's state back to how the program starts (each module registers its own).
    static void ResetEngine() { engine::PlayerLoop::ResetForTests(); }

    void SetUp() override {
        ResetEngine();
        char pattern[] = "/tmp/hideseek-test-XXXXXX";
        _dir = mkdtemp(pattern);
        std::filesystem::create_directories(_dir + "/scenes");
        std::filesystem::create_directories(_dir + "/Resources");
        engine::Resources::SetAssetsRoot(_dir);
    }
    void TearDown() override {
        ResetEngine();
        engine::Resources::UnloadAll();
        // A store in the folder may have a write in flight: it ends before the folder goes.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_dir);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(_dir) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    static void Step(int frames = 1, double dt = Frame) {
        for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(dt);
    }
    const std::string& AssetsDir() const { return _dir; }

private:
    std::string _dir;
};
