/*
 * Checks how speed boosts and body changes together set the walker's MaxSpeed, and how the effects
 * shown with them behave. The parameterised test reads the speeds of a fresh player, applies zero
 * to two boosts, then puts the box on and off, comparing the walker with those readings times a
 * factor. The other tests cover the place of the speed effect and the timer that hides the
 * body-change effect.
 */
#include "game/player/P_Body.h"
#include "game/player/P_Speed.h"
#include "PlayerFixture.h"

namespace {

using PlayerSpeedTest = PlayerFixture;

struct SpeedCase {
    const char* Name;
    int Boosts;
    bool DisguiseFirst;
    float NormalFactor;     // of the template CurrentSpeed, after the boosts
    float CardboardFactor;  // of the template CardboardSpeed, at the next disguise
};

class SpeedBoostTest : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBoostTest, MultipliesBothSpeedsForTheRestOfTheMatch) {
    const SpeedCase& c = GetParam();
    P_Controller* p = SpawnPlayer("Baby");
    // Both speeds are read before any boost, so the factors apply to the spawned values and not to
    // already raised ones.
    const float normal = p->CurrentSpeed;
    const float cardboard = p->CardboardSpeed;
    if (c.DisguiseFirst) p->CharacterBody->ChangeBody(GameEnum::BodyType::CardBoard);
    for (int i = 0; i < c.Boosts; ++i) p->CharacterBoosterSpeed->ActiveSpeed();
    if (c.Boosts > 0) {
        // The boosted normal speed applies at once, even in the box.
        EXPECT_NEAR(Walker(p)->MaxSpeed, normal * c.NormalFactor, 1e-4f);
        EXPECT_EQ(p->CharacterBody->IsChangeBody(), c.DisguiseFirst);
        EXPECT_TRUE(p->CharacterBoosterSpeed->SpeedUi->ActiveSelf());
    }
    // In the WhileDisguised case the box is already on; this repeated change is what gives the
    // walker the boosted box speed in place of the boosted normal one.
    p->CharacterBody->ChangeBody(GameEnum::BodyType::CardBoard);
    EXPECT_NEAR(Walker(p)->MaxSpeed, cardboard * c.CardboardFactor, 1e-4f);
    p->CharacterBody->ChangeBody(GameEnum::BodyType::Body);
    EXPECT_NEAR(Walker(p)->MaxSpeed, normal * c.NormalFactor, 1e-4f);
}

// Boosts multiply rather than add: two of them give 1.5 * 1.5 = 2.25, not 2.0.
INSTANTIATE_TEST_SUITE_P(Boosts, SpeedBoostTest,
                         ::testing::Values(SpeedCase{"None", 0, false, 1.f, 1.f}, SpeedCase{"Once", 1, false, 1.5f, 1.5f},
                                           SpeedCase{"Twice", 2, false, 2.25f, 2.25f},
                                           SpeedCase{"WhileDisguised", 1, true, 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerSpeedTest, TheSpeedEffectFollowsTheCharacter) {
    P_Controller* p = SpawnPlayer("Dad");
    P_Speed* speed = p->CharacterBoosterSpeed.Get();
    speed->ActiveSpeed();
    p->transform()->SetPosition({6, 0, -3});
    // One frame lets the effect catch up with the moved character; the 0.3 tolerance leaves room
    // for a small offset between them.
    Step();
    engine::Transform* effect = speed->SpeedEffect.Get();
    EXPECT_TRUE(effect->gameObject()->ActiveInHierarchy());
    EXPECT_NEAR(engine::Vec::Distance(effect->Position(), p->transform()->Position()), 0.f, 0.3f);
}

TEST_F(PlayerSpeedTest, ChangingTheBodyTwiceReplaysTheEffectAndItHidesAfterOneAndAHalfSeconds) {
    P_Controller* p = SpawnPlayer("Baby");
    P_Body* body = p->CharacterBody.Get();
    engine::GameObject* effect = body->EffectCardboardList.front().Get();
    body->ChangeBody(GameEnum::BodyType::CardBoard);
    EXPECT_FALSE(body->Body->ActiveSelf());
    EXPECT_TRUE(body->CardBoard->ActiveSelf());
    EXPECT_FALSE(body->CardBoardInBody->ActiveSelf());
    EXPECT_TRUE(effect->ActiveSelf());
    StepSeconds(1.0);
    // The box is already on, yet the change must start the 1.5 s again, moving the end from 1.5 s
    // to 2.5 s. The checks at 2.0 s and 2.6 s fall before and after the new end.
    body->ChangeBody(GameEnum::BodyType::CardBoard);
    EXPECT_EQ(Walker(p)->MaxSpeed, p->CardboardSpeed);
    StepSeconds(1.0);
    EXPECT_TRUE(effect->ActiveSelf()) << "the second change restarted the hide routine";
    StepSeconds(0.6);
    EXPECT_FALSE(effect->ActiveSelf());
    body->ChangeBody(static_cast<GameEnum::BodyType>(7));
    EXPECT_TRUE(body->IsChangeBody()) << "an unknown form changes nothing";
}

}  // namespace
