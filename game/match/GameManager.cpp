#include "game/match/GameManager.h"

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
    if (LevelModels::IsEndLevel()) {
        _levelConfig = LevelModels::GetLevelRandom();
        GameContext::PlayId = _levelConfig.PlayId;
        return;
    }
    GameContext::PlayId = LevelModels::GetData().PlayId;
    if (auto row = LevelModels::GetLevelByPlayId(GameContext::PlayId)) {
        _levelConfig = *row;
    } else {
        engine::Log::Error("GameManager: the saved level ", GameContext::PlayId, " is not a row of the campaign");
    }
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
