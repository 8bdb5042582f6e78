/*
 * Plays a started match with adults that have no sight and counts frames in which one holds a
 * target without attacking. StartBlindRow loads the scene, fills the GameManager lists and level
 * config before StartGame, then sets the ratio on the adults found in the scene. The test steps
 * 960 frames and runs twice: ratio 0 must yield at least one such frame, ratio 100 none.
 */
#include "engine/scene/SceneManager.h"
#include "game/LevelModels.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/bots/SightDetector.h"
#include "game/match/GameManager.h"
#include "bots/BotsFixture.h"

// The real game scene and level, the real bot templates, a started match on play id 1 (a hide
// row whose adults are blind), so the only way for an adult to find a quarry is the random pick.
class RandomPickTest : public BotsFixture, public ::testing::WithParamInterface<int> {
protected:
    std::vector<BotAdult*> StartBlindRow(int32_t ratioFindBot) {
        LevelModels::GetData().PlayId = 1;
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("GameScene"));
        Step();
        GameManager* gm = GameManager::Instance();
        gm->BabyList = {engine::Resources::Load("Bots/BotBaby_0")->GetComponent<BotBaby>()};
        gm->ThiefList = {engine::Resources::Load("Bots/BotThief_0")->GetComponent<BotBaby>()};
        gm->AdultList = {engine::Resources::Load("Bots/BotAdult_Dad")->GetComponent<BotAdult>(),
                         engine::Resources::Load("Bots/BotAdult_Police")->GetComponent<BotAdult>(),
                         engine::Resources::Load("Bots/BotAdult_Thief")->GetComponent<BotAdult>()};
        gm->ChooseRoleLevelConfig = *LevelModels::GetLevelByPlayId(1);
        Mission::Instance()->StartGame();
        std::vector<BotAdult*> adults;
        // The ratio goes on the adults present after StartGame, not on the loaded templates in
        // AdultList.
        for (auto* a : engine::FindObjectsOfType<BotAdult>()) {
            a->RatioFindBot = ratioFindBot;
            adults.push_back(a);
        }
        return adults;
    }
};

TEST_P(RandomPickTest, BlindAdultsFindQuarriesOnlyByTheRandomPick) {
    const int ratio = GetParam();
    std::vector<BotAdult*> adults = StartBlindRow(ratio);
    ASSERT_FALSE(adults.empty());
    ASSERT_FALSE(Mission::Instance()->GetBotBabyList().empty());
    for (BotAdult* a : adults) {
        ASSERT_NE(a->Sight.Get(), nullptr);
        EXPECT_FLOAT_EQ(a->Sight->ViewDistance, 0.f);
    }
    // Counts adult-frames, not separate picks: one adult holding a target for 30 frames adds 30,
    // so only zero versus non-zero means anything.
    int picked = 0;
    for (int frame = 0; frame < 16 * 60; ++frame) {
        Step();
        for (BotAdult* a : adults) {
            ASSERT_TRUE(a->Sight->ObjectsInSight.empty());
            // An attacking adult is exempt because it may already hold a target for a reason other
            // than the pick.
            if (frame < 9 * 60 && !a->IsAttack()) {
                ASSERT_EQ(a->Target(), nullptr) << "no pick before the first wait";
            }
            if (a->Target() && !a->IsAttack()) ++picked;
        }
    }
    if (ratio >= 100)
        EXPECT_EQ(picked, 0);
    else
        EXPECT_GT(picked, 0);
}

INSTANTIATE_TEST_SUITE_P(RatioFindBot, RandomPickTest, ::testing::Values(0, 100));
