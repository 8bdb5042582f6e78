/*
 * Base for tests that play the real game scene. SetUp resets the save record, random seed,
 * navigation mesh and popup hooks. A test then usually calls LoadMatch, may add a player with
 * MakePlayer, and begins play with StartRow, in that order. Popups gathers the end-of-match popups
 * as text, so a test can compare them without any user interface.
 */
#pragma once
#include <string>
#include <vector>

#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/bots/SightDetector.h"
#include "game/match/GameManager.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "support/EngineFixture.h"

// The real game scene and level template, a fresh in-memory record, and the popup seams recorded.
class MatchFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        // Closes the store before VexSave is initialised, so that no record of an earlier test
        // carries over.
        engine::PlayerPrefs::Close();
        VexSave::Init();
        VexSave::SetFirstTutorial();  // no first-match card holding the match
        // Random picks repeat from run to run with a fixed seed; a test that wants other draws
        // seeds again.
        engine::Random::InitState(1234);
        engine::NavMesh::Clear();
        Popups.clear();
        // The hooks are static but capture this fixture, so TearDown must clear them before the
        // object dies. A won match is recorded as "win:Win" or "rate:Win".
        Mission::ShowWinPopup = [this](GameEnum::EndGameType t) { Popups.push_back("win" + Suffix(t)); };
        Mission::ShowRatePopup = [this](GameEnum::EndGameType t) { Popups.push_back("rate" + Suffix(t)); };
    }
    // Hooks and log sink go first, so that nothing called during the base teardown can reach back
    // into the test.
    void TearDown() override {
        Mission::ShowWinPopup = nullptr;
        Mission::ShowRatePopup = nullptr;
        engine::Log::SetSink(nullptr);
        EngineFixture::TearDown();
        engine::NavMesh::Clear();
        engine::PlayerPrefs::Close();
    }

    // Loads "GameScene" with `savedPlayId` as the saved progress and lets the level start.
    GameManager* LoadMatch(int savedPlayId) {
        // Progress is set before the scene loads, because the level to build is chosen from it.
        LevelModels::GetData().PlayId = savedPlayId;
        // A non-fatal check, as a fatal one cannot be used in a function that returns a value.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
        Step();
        return GameManager::Instance();
    }

    // Bot templates of the scene; where a list is still empty, plain stand-ins (no looks, no agent).
    void EnsureBotTemplates(GameManager* gm) {
        if (gm->BabyList.empty()) gm->BabyList = {MakeBaby("Baby_A", false), MakeBaby("Baby_B", false)};
        if (gm->ThiefList.empty()) gm->ThiefList = {MakeBaby("Thief_A", true)};
        if (gm->AdultList.empty())
            gm->AdultList = {MakeAdult(GameEnum::CharacterType::Dad), MakeAdult(GameEnum::CharacterType::Mom),
                             MakeAdult(GameEnum::CharacterType::Police), MakeAdult(GameEnum::CharacterType::Thief)};
    }

    // A plain player character: tagged collider, win-camera anchor and magnet point.
    P_Controller* MakePlayer(const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        auto* col = go->AddComponent<engine::SphereCollider>();
        col->Radius = 0.4f;
        col->Center = {0, 0.5f, 0};
        auto* player = go->AddComponent<P_Controller>();
        engine::GameObject* anchor = engine::GameObject::Create("CameraWin");
        anchor->transform()->SetParent(go->transform(), false);
        // The parent is set without keeping the world pose, and this offset is local: a player at
        // (0, 0, 4) gets its anchor at (0, 2, 7).
        anchor->transform()->SetLocalPosition({0, 2, 3});
        player->CameraWin.Reset(anchor->transform());
        engine::GameObject* magnet = engine::GameObject::Create("TargetPoint");
        magnet->transform()->SetParent(go->transform(), false);
        magnet->transform()->SetLocalPosition({0, 1, 0});
        player->TargetPoint.Reset(magnet->transform());
        return player;
    }

    // Starts the match on the loaded map with `row`'s rules (the bought-role path).
    Mission* StartRow(const LevelConfig& row) {
        GameManager* gm = GameManager::Instance();
        EnsureBotTemplates(gm);
        // Needs a scene loaded by LoadMatch. The row is handed over before StartGame, so its rules
        // apply rather than those of the saved row.
        gm->ChooseRoleLevelConfig = row;
        Mission* mission = Mission::Instance();
        mission->StartGame();
        return mission;
    }

    static LevelConfig Row(int playId) { return *LevelModels::GetLevelByPlayId(playId); }
    // An index outside the role table throws instead of giving a wrong row.
    static LevelConfig RoleRow(int index) { return LevelModels::DataRoleList().at(index); }

    std::vector<std::string> Popups;

private:
    static std::string Suffix(GameEnum::EndGameType t) { return t == GameEnum::EndGameType::Win ? ":Win" : ":Lose"; }

    static engine::Ref<BotBaby> MakeBaby(const std::string& name, bool thief) {
        engine::GameObject* go = engine::World::Get().CreateObject(name, -1);
        go->SetTag("AIBaby");
        auto* bot = go->AddComponent<BotBaby>();
        bot->IsThief = thief;
        return bot;
    }
    static engine::Ref<BotAdult> MakeAdult(GameEnum::CharacterType type) {
        engine::GameObject* go = engine::World::Get().CreateObject("Adult", -1);
        go->SetTag("AIAdult");
        auto* bot = go->AddComponent<BotAdult>();
        bot->CharacterType = type;
        // Sight has to point at the detector, or the spawn test would skip its check of the view
        // distance.
        bot->Sight.Reset(go->AddComponent<SightDetector>());
        return bot;
    }
};
