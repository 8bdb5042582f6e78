/*
 * Checks what a catch, a won match and a rebirth do to the player. The fixture builds the match, a
 * safe zone and the death reactions before it spawns the player; the tests then call Death or
 * Reborn and let game time run. Two counters raised by callbacks, one for deaths and one for lose
 * popups, show whether a catch took effect and whether its delayed popup followed.
 */
#include <vector>

#include "game/GameContext.h"
#include "game/match/Mission.h"
#include "game/player/P_Body.h"
#include "game/world/SafeZoneManager.h"
#include "ui/ingame/UI_ButtonCardBoard.h"
#include "PlayerFixture.h"

namespace {

// A player in a match scene with the death and rebirth reactions and a shown safe zone.
class PlayerLifeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        GameContext::PlayId = 0;
        engine::GameObject::Create("Callbacks")->AddComponent<P_Callback>();
        Mission::Instance();  // the match on row 0, where the player seeks
        zone = engine::GameObject::Create("SafeZone");
        // Replaces the whole list, so this zone is the only one the manager holds and a single
        // pointer is enough to see it hidden on death.
        SafeZoneManager::Instance()->SafeZoneList = {zone};
        P_Callback::ShowLosePopup = [this] { ++losePopups; };
        player = SpawnPlayer("Baby");
        deaths = 0;
        P_Callback::Instance()->PlayerDeathCallback.AddListener([this] { ++deaths; });
    }

    P_Controller* player = nullptr;
    engine::GameObject* zone = nullptr;
    int losePopups = 0;
    int deaths = 0;
};

TEST_F(PlayerLifeTest, DeathStopsTheCharacterAndOpensTheLosePopupTwoSecondsLater) {
    player->CharacterBody->ChangeBody(GameEnum::BodyType::CardBoard);
    player->transform()->SetPosition({3, 0, 4});
    Step();
    // Compared again after both Death calls, so a death that wrongly took the player off the hider
    // count would show.
    const int countBefore = Mission::Instance()->State().HidersLeft();
    player->Death();
    player->Death();  // a second catch in the same frame
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player->IsDeath());
    EXPECT_FALSE(player->CharacterBody->IsChangeBody()) << "back to the normal body";
    EXPECT_EQ(Walker(player)->MaxSpeed, 0.f) << "dead characters do not walk, whatever the body";
    EXPECT_EQ(player->CurrentCheckPoint(), player->transform());
    EXPECT_FALSE(zone->ActiveSelf());
    EXPECT_FALSE(UI_ButtonCardBoard::Instance()->IsCardBoard);
    EXPECT_EQ(Mission::Instance()->State().HidersLeft(), countBefore) << "row 0 plays a seeker: not a hider";

    // The key stays held for the next 1.9 s, in which a living character would walk away from x =
    // 3.
    engine::Input::SetKey(engine::KeyCode::D, true);
    StepSeconds(1.9);
    EXPECT_EQ(losePopups, 0);
    EXPECT_NEAR(player->transform()->Position().x, 3.f, 0.05f) << "no walking while dead";
    // 1.9 + 0.2 = 2.1 s, just past the two-second delay; one popup must have opened although Death
    // was called twice.
    StepSeconds(0.2);
    EXPECT_EQ(losePopups, 1);
}

TEST_F(PlayerLifeTest, ACatchAfterTheMatchIsWonIsIgnored) {
    Step();
    Mission::Instance()->ShowCameraWin();
    player->Death();
    EXPECT_FALSE(player->IsDeath());
    EXPECT_EQ(deaths, 0);
    // Longer than the two-second popup delay, so a popup that was merely late would be noticed
    // too.
    StepSeconds(2.5);
    EXPECT_EQ(losePopups, 0);
}

TEST_F(PlayerLifeTest, RebirthGivesAShieldDuringWhichCatchesAreIgnored) {
    player->transform()->SetPosition({-2, 0, 5});
    Step();
    const int countBefore = Mission::Instance()->State().HidersLeft();
    player->Death();
    StepSeconds(2.5);
    player->Reborn();
    EXPECT_FALSE(player->IsDeath());
    EXPECT_TRUE(player->IsRebornTime());
    EXPECT_TRUE(player->ShieldReborn->ActiveSelf());
    EXPECT_TRUE(player->EffectReborn->ActiveSelf());
    EXPECT_EQ(Walker(player)->MaxSpeed, player->CurrentSpeed);
    EXPECT_EQ(Mission::Instance()->State().HidersLeft(), countBefore);
    EXPECT_NEAR(player->transform()->Position().x, -2.f, 0.05f) << "reborn where it died";
    EXPECT_NEAR(player->transform()->Position().z, 5.f, 0.05f);

    // Stops 0.2 s before the protection ends; the 0.3 s further down then lands 0.1 s after its
    // end.
    StepSeconds(player->TimeReborn - 0.2);
    player->Death();
    EXPECT_FALSE(player->IsDeath()) << "protected";
    EXPECT_EQ(deaths, 1);
    StepSeconds(0.3);
    EXPECT_FALSE(player->IsRebornTime());
    EXPECT_FALSE(player->ShieldReborn->ActiveSelf());
    EXPECT_FALSE(player->EffectReborn->ActiveSelf());
    player->Death();
    EXPECT_TRUE(player->IsDeath()) << "a catch after the protection kills again";
    EXPECT_EQ(deaths, 2);
}

}  // namespace
