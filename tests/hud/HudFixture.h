/*
 * Gives HUD tests a repeatable start and short helpers for driving and reading the interface.
 * SetUp resets the saved record and the random seed and counts time-up requests in TimeUpShown. A
 * test then calls SpawnHud, which sets Hud, and PlayRow, which readies the shared Mission; TextAt,
 * TextOf and ActiveAt look up paths below Hud, so they need SpawnHud first.
 */
#pragma once
#include <string>

#include "../support/EngineFixture.h"
#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "framework/StringUtils.h"
#include "ui/hud/PendingPopups.h"

// The game's real assets, an in-memory preference store and a fresh record; the HUD template
// copied into the scene and a match controller playing a chosen campaign row.
class HudFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::SpriteAtlas::UnloadAll();
        engine::PlayerPrefs::Close();
        VexSave::VexConfig = VexConfig{};
        VexSave::InitData();
        VexSave::SetFirstTutorial();  // no first-match card holding the match; the card's own tests clear it
        // A fixed seed makes random choices the same on each run.
        engine::Random::InitState(7);
        PendingPopups::ShowTimeUp = [this] { ++TimeUpShown; };
    }
    void TearDown() override {
        // The callback captured this fixture, so it must be cleared before the fixture is
        // destroyed.
        PendingPopups::ShowTimeUp = nullptr;
        engine::SpriteAtlas::UnloadAll();
        EngineFixture::TearDown();
    }

    // Uses EXPECT because GoogleTest's ASSERT macros need a void function. A missing template is
    // reported and gives null.
    static engine::GameObject* Spawn(const std::string& path) {
        engine::GameObject* original = engine::Resources::Load(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? engine::Instantiate(original) : nullptr;
    }
    engine::GameObject* SpawnHud() { return Hud = Spawn("UI/UI_Hud"); }

    // The match controller on campaign row `playId`, also saved as the current level.
    Mission* PlayRow(int playId) {
        // The row has to be set before Init. A second call in one test moves the existing
        // controller to another row.
        GameContext::PlayId = playId;
        LevelModels::GetData().PlayId = playId;
        Mission* mission = Mission::HasInstance() ? Mission::Instance()
                                                  : engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->Init();
        return mission;
    }

    engine::Text* TextAt(const std::string& path) const {
        engine::Transform* t = Hud->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    // A missing text gives a marker with its path, so the comparison fails readably without a null
    // access.
    std::string TextOf(const std::string& path) const {
        engine::Text* text = TextAt(path);
        return text ? text->GetText() : "<missing " + path + ">";
    }
    bool ActiveAt(const std::string& path) const {
        engine::Transform* t = Hud->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t && t->gameObject()->ActiveInHierarchy();
    }
    // Components can be added and their fields set before the caller activates the object.
    static engine::GameObject* Inactive(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Runs 60 frames per second; adding 0.5 rounds, so 2.6 s gives 156 frames even if the product
    // falls just below.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::GameObject* Hud = nullptr;
    int TimeUpShown = 0;
};
