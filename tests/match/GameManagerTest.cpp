/*
 * Checks which level row and map the game manager loads for a given saved progress. The cases are
 * a saved row, a finished campaign that draws a random row, and a map without a level template.
 * The last two send log errors through a sink into a vector local to the test, so the shared
 * pointer has to be set and cleared around its use.
 */
#include <set>
#include <string>

#include "engine/core/Application.h"

#include "match/MatchFixture.h"

namespace {
// Null makes the sink drop its text. The sink stays installed until TearDown, so a test clears
// this pointer before its vector goes out of scope.
std::vector<std::string>* gErrors = nullptr;
void CaptureErrors(engine::LogLevel level, std::string_view text) {
    if (gErrors && level == engine::LogLevel::Error) gErrors->emplace_back(text);
}
}  // namespace

class GameManagerTest : public MatchFixture {};

TEST_F(GameManagerTest, SavedRowIsPlayedOnItsMap) {
    for (int saved : {0, 3, 4}) {
        SCOPED_TRACE(saved);
        GameManager* gm = LoadMatch(saved);
        EXPECT_EQ(GameContext::PlayId, saved);
        EXPECT_EQ(gm->GetLevelConfig(), Row(saved));
        EXPECT_EQ(gm->ChooseRoleType, GameEnum::CharacterType::None);
        ASSERT_NE(gm->Level(), nullptr);
        EXPECT_EQ(gm->Level()->Name(), "Mission_0");
        EXPECT_TRUE(engine::NavMesh::IsBuilt());
        EXPECT_EQ(Mission::Instance()->GetLevelConfig(), Row(saved));
        EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    }
}

TEST_F(GameManagerTest, FinishedCampaignReplaysARandomRowFromIndexFive) {
    std::vector<std::string> errors;
    gErrors = &errors;
    engine::Log::SetSink(CaptureErrors);  // rows on maps without a template only log
    std::set<int> seen;
    // Fixed seeds make the twelve draws repeatable; together they must give at least four
    // different rows.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        GameManager* gm = LoadMatch(static_cast<int>(LevelModels::DataList().size()));
        EXPECT_GE(GameContext::PlayId, LevelModels::FirstRandomPlayId);
        EXPECT_EQ(gm->GetLevelConfig(), Row(GameContext::PlayId));
        seen.insert(GameContext::PlayId);
    }
    gErrors = nullptr;
    EXPECT_GT(seen.size(), 3u);
}

// A row whose map has no level template: a clear error naming both, the home screen stays, no crash.
TEST_F(GameManagerTest, MapWithoutTemplateFailsWithAClearError) {
    engine::Resources::SetAssetsRoot(AssetsDir());
    // The assets root now points to the test's own folder, and this scene holds nothing but the
    // manager, so no template can be found for the row's map.
    WriteAsset("scenes/GameScene.json", R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
    std::vector<std::string> errors;
    gErrors = &errors;
    engine::Log::SetSink(CaptureErrors);
    GameManager* gm = LoadMatch(5);    // map 1
    Mission::Instance()->StartGame();  // the wheel would still call it
    Step(10);
    gErrors = nullptr;
    EXPECT_EQ(gm->Level(), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("level row 5"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("\"Mission_1\""), std::string::npos) << errors.front();
}
