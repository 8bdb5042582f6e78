/*
 * Starts the match scene: picks a level row, loads that row's map and bakes the bots' navigation
 * mesh from it. Awake must choose before it loads, since the template path is built from the row
 * that ChooseLevel stores in _levelConfig. The choice is also published in GameContext::PlayId,
 * which Mission reads to look up its own row. In test mode no row is chosen and the level already
 * in the scene is baked instead.
 */
#include "game/match/GameManager.h"

#include <algorithm>

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/PrefapUtils.h"
#include "framework/SoundUtils.h"
#include "game/GameContext.h"
#include "game/LevelModels.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "game/world/ItemBase.h"
#include "services/GameAnalytic.h"

REGISTER_COMPONENT(GameManager, [](auto& f) {
    f.Field("IsTest", &GameManager::IsTest);
    f.Field("CharacterList", &GameManager::CharacterList);
    f.Field("ItemList", &GameManager::ItemList);
    f.Field("BabyList", &GameManager::BabyList);
    f.Field("ThiefList", &GameManager::ThiefList);
    f.Field("AdultList", &GameManager::AdultList);
});

namespace {
constexpr int MatchFrameRate = 60;
}  // namespace

void GameManager::Awake() {
    MonoBase::Awake();
    if (IsTest) TestStartUp();
    if (!IsTest) {
        ChooseLevel();
        CreateLevelTemplate();
    }
    SoundUtils::MusicGame();
    GameAnalytic::Play();
    engine::Application::SetTargetFrameRate(MatchFrameRate);
}

void GameManager::TestStartUp() {
    // The wipe comes before VexSave::Init, so that Init meets empty preferences.
    engine::PlayerPrefs::DeleteAll();
    VexSave::Init();
    SoundUtils::MusicGame();
    // A test scene brings its own level; its bots still need a navigation mesh.
    if (Mission* mission = engine::FindObjectOfType<Mission>())
        engine::NavMesh::Bake(mission->transform()->Root()->gameObject());
}

void GameManager::ChooseLevel() {
    ChooseRoleType = GameEnum::CharacterType::None;
    ChooseRoleLevelConfig.reset();
    // A map card chooses one match; the one after it is the campaign's again.
    const int mapChoice = GameContext::MapChoice;
    // Cleared before it is used, so a choice serves one match even when its map turns out to have
    // no rows.
    GameContext::MapChoice = -1;
    if (mapChoice >= 0 && ChooseMapLevel(mapChoice)) return;
    // Once the campaign is finished a random row is played, and its PlayId is published so that
    // Mission looks up the same row.
    if (LevelModels::IsEndLevel()) {
        _levelConfig = LevelModels::GetLevelRandom();
        GameContext::PlayId = _levelConfig.PlayId;
        return;
    }
    GameContext::PlayId = LevelModels::GetData().PlayId;
    // Without a matching row _levelConfig keeps what it held, and CreateLevelTemplate goes on with
    // that Id.
    if (auto row = LevelModels::GetLevelByPlayId(GameContext::PlayId)) {
        _levelConfig = *row;
    } else {
        engine::Log::Error("GameManager: the saved level ", GameContext::PlayId, " is not a row of the campaign");
    }
}

bool GameManager::ChooseMapLevel(int mapId) {
    const std::vector<LevelConfig> rows = LevelModels::GetMapLevel(mapId);
    if (rows.empty()) {
        engine::Log::Error("GameManager: map ", mapId, " has no levels; playing the campaign");
        return false;
    }
    const LevelOwner* owner = LevelModels::GetOwner(mapId);
    // The owner's progress serves as an index and is clamped to the rows: with 5 rows, a PlayId of
    // 7 gives 4, the last one. A map without an owner starts at 0.
    const int next = owner ? std::clamp(owner->PlayId, 0, static_cast<int>(rows.size()) - 1) : 0;
    _levelConfig = rows[static_cast<size_t>(next)];
    _isMapMatch = true;
    GameContext::PlayId = _levelConfig.PlayId;
    return true;
}

void GameManager::CreateLevelTemplate() {
    const std::string path = LevelTemplatePath(_levelConfig.Id);
    _level.Reset(PrefapUtils::LoadPrefab(path, true, nullptr));
    if (!_level) {
        // The home screen stays up; there is no match to play on a map that does not exist.
        engine::Log::Error("GameManager: level row ", _levelConfig.PlayId, " plays map ", _levelConfig.Id,
                           ", but there is no level template \"", path, "\"");
        return;
    }
    // The level's static colliders are the walkable world of the bots.
    if (!engine::NavMesh::Bake(_level.Get()))
        engine::Log::Error("GameManager: the navigation mesh of \"", path, "\" could not be baked");
}
