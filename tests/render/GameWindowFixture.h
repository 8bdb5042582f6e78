#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "support/EngineFixture.h"

// The game's real content in a hidden window: its own data folder with the record set up, the
// assets of the project, not headless. Without a display SDL draws offscreen.
class GameWindowFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        _data = AssetsDir() + "/data";
        std::filesystem::create_directories(_data);
        engine::Application::SetDataPath(_data);
        engine::PlayerPrefs::Open(_data);
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::Application::SetHeadless(false);
        VexSave::Init();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::Application::SetHeadless(true);
        EngineFixture::TearDown();
    }

    std::string _data;
};
