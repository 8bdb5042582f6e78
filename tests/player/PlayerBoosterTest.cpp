/*
 * Tests the four boosters, first on the character's own components and then through the panel of
 * buttons. The component tests switch on the magnet, the invisibility and the GPS directly and
 * follow their reach, their look and the time their effects show. The panel fixture builds the
 * panel's objects by hand and makes the ads load and end without delay. A click there spends a
 * free charge or opens a video whose pay-out brings the booster, while keys and the controller's
 * D-pad give the booster directly and leave charges and ads alone.
 */
#include <vector>

#include "data/BoosterModels.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"
#include "game/player/P_Body.h"
#include "game/player/P_GPS.h"
#include "game/player/P_Invisible.h"
#include "game/player/P_Magnet.h"
#include "game/world/MagnetComponent.h"
#include "services/AdsManager.h"
#include "ui/ingame/UI_ButtonBooster.h"
#include "PlayerFixture.h"

namespace {

using engine::Vector3;

class PlayerBoosterTest : public PlayerFixture {
protected:
    // The least a magnet can act on: a small sphere and the component that holds the pulled state.
    // Being a trigger, it does not stand in the character's way.
    static MagnetComponent* Item(const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->Radius = 0.3f;
        c->IsTrigger = true;
        return go->AddComponent<MagnetComponent>();
    }
};

TEST_F(PlayerBoosterTest, TheMagnetPullsItemsThatComeInRangeLate) {
    P_Controller* p = SpawnPlayer("Grimace");
    P_Magnet* magnet = p->CharacterBoosterMagnet.Get();
    MagnetComponent* near = Item({2, 0.5f, 0});
    // Placed from the magnet's own Radius, so the item stays out of reach if the template's value
    // changes.
    MagnetComponent* far = Item({magnet->Radius + 10, 0.5f, 0});
    Step();
    // The near item is already within reach here, so this shows that reach alone does not pull it.
    EXPECT_FALSE(near->IsMagnet()) << "nothing before the booster";
    magnet->ActiveMagnet();
    EXPECT_TRUE(magnet->MagnetUi->ActiveSelf());
    Step(2);
    EXPECT_TRUE(near->IsMagnet());
    EXPECT_FALSE(far->IsMagnet());
    StepSeconds(5);
    // Five seconds after the start the item is put 1 m inside the radius. A magnet that looked
    // around only once, when switched on, would miss it.
    far->transform()->SetPosition({magnet->Radius - 1, 0.5f, 0});  // comes within reach much later
    Step(3);
    EXPECT_TRUE(far->IsMagnet());
    StepSeconds(2);
    // Measured to TargetPoint, where pulled items end up, and not to the character's own position.
    EXPECT_LT(engine::Vec::Distance(far->transform()->Position(), p->TargetPoint->Position()), 0.2f)
        << "it flew to the player";
    EXPECT_NEAR(engine::Vec::Distance(magnet->MagnetEffect->Position(), p->transform()->Position()), 0.f, 1e-3f);
}

TEST_F(PlayerBoosterTest, InvisibilityTurnsOnlyTheBodySeeThroughAndHidesItsBurstAfterTwoSeconds) {
    P_Controller* p = SpawnPlayer("Baby");
    P_Invisible* invisible = p->CharacterBoosterInvisible.Get();
    p->CharacterBody->ChangeBody(GameEnum::BodyType::CardBoard);  // disguised when it is taken
    invisible->ActiveInvisible();
    EXPECT_TRUE(invisible->IsInvisible());
    EXPECT_TRUE(invisible->InvisibleUi->ActiveSelf());
    std::vector<engine::MeshRenderer*> body, box;
    invisible->Body->GetComponentsInChildren<engine::MeshRenderer>(body, true);
    p->CharacterBody->CardBoard->GetComponentsInChildren<engine::MeshRenderer>(box, true);
    // With an empty list the loop below would pass without having checked a renderer.
    ASSERT_FALSE(body.empty());
    for (auto* r : body) {
        // The flag, the queue and the alpha belong together: the transparent queue is what has a
        // blended surface drawn after the opaque ones behind it.
        EXPECT_TRUE(r->Transparent);
        EXPECT_EQ(r->RenderQueue, engine::MeshRenderer::TransparentQueue);
        EXPECT_NEAR(r->EffectiveAlpha(), 0.3f, 1e-4f);
    }
    for (auto* r : box) EXPECT_FALSE(r->Transparent) << "the box was not under Body";
    // The checks stand at 1.9 s and 2.1 s, on either side of the burst's two seconds. Only the
    // burst ends there; the invisible state stays.
    StepSeconds(1.9);
    EXPECT_TRUE(invisible->Effect->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(invisible->Effect->ActiveSelf());
    EXPECT_TRUE(invisible->IsInvisible()) << "for the rest of the match";
}

TEST_F(PlayerBoosterTest, TheGpsEffectHidesAfterItsTimeWhileTheOutlinesStay) {
    P_Controller* p = SpawnPlayer("Uncle");
    engine::GameObject* marked = engine::GameObject::Create("Marked");
    marked->AddComponent<engine::MeshRenderer>();
    auto* marker = marked->AddComponent<engine::Outline>();
    // Starts disabled, so that finding it enabled shows that the GPS reached an outline outside
    // the character.
    marker->SetEnabled(false);
    P_GPS* gps = p->CharacterBoosterGPS.Get();
    // Shortened before the GPS is switched on. The checks then stand at 1.4 s and 1.6 s, around
    // the end at 1.5 s.
    gps->Time = 1.5f;
    gps->ActiveGPS();
    EXPECT_TRUE(gps->OutLine->Enabled());
    EXPECT_TRUE(marker->Enabled());
    EXPECT_TRUE(gps->GPSUi->ActiveSelf());
    StepSeconds(1.4);
    EXPECT_TRUE(gps->Effect->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(gps->Effect->ActiveSelf());
    EXPECT_TRUE(marker->Enabled());
    gps->ActiveGPS();  // again: the effect shows for another Time
    EXPECT_TRUE(gps->Effect->ActiveSelf());
    // Counted from the second activation, which has to start a whole new 1.5 s after the first one
    // has run out.
    StepSeconds(1.6);
    EXPECT_FALSE(gps->Effect->ActiveSelf());
}

// The booster panel over a fresh record: one free GPS charge, everything else by video.
class BoosterButtonsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        player = SpawnPlayer("Dad");
        engine::GameObject* root = engine::GameObject::Create("Boosters");
        buttons = root->AddComponent<UI_ButtonBooster>();
        // The hands start hidden and the panels shown, the opposite of what the tests expect to
        // see change, so that a panel found hidden or a hand found shown is the work of the
        // buttons component.
        auto make = [root](const std::string& name, bool active) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform());
            go->SetActive(active);
            return go;
        };
        auto text = [&](const std::string& name) { return make(name, true)->AddComponent<engine::Text>(); };
        buttons->IconVideoMagnet = make("IconVideoMagnet", true);
        buttons->ButtonMagnet = make("ButtonMagnet", true);
        buttons->HandMagnet = make("HandMagnet", false);
        buttons->PanelMagnet = make("PanelMagnet", true);
        buttons->TxtNumberMagnet = text("TxtNumberMagnet");
        buttons->IconVideoInvisible = make("IconVideoInvisible", true);
        buttons->ButtonInvisible = make("ButtonInvisible", true);
        buttons->HandInvisible = make("HandInvisible", false);
        buttons->PanelInvisible = make("PanelInvisible", true);
        buttons->TxtNumberInvisible = text("TxtNumberInvisible");
        buttons->IconVideoGPS = make("IconVideoGPS", true);
        buttons->ButtonGPS = make("ButtonGPS", true);
        buttons->HandGPS = make("HandGPS", false);
        buttons->PanelGPS = make("PanelGPS", true);
        buttons->TxtNumberGPS = text("TxtNumberGPS");
        buttons->IconVideoSpeed = make("IconVideoSpeed", true);
        buttons->ButtonSpeed = make("ButtonSpeed", true);
        buttons->HandSpeed = make("HandSpeed", false);
        buttons->PanelSpeed = make("PanelSpeed", true);
        buttons->TxtNumberSpeed = text("TxtNumberSpeed");
        // The ads stand-in with every load filled at once and videos of no length.
        engine::sdk::SdkSettings ads;
        ads.InitDelay = ads.LoadDelay = ads.AdLength = 0;
        // Reset before the manager is created, so that it starts on these settings. With no
        // delays, the three frames below are enough for the ads to be ready for a click.
        engine::sdk::Sdk::ResetForTests(ads);
        manager = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        Step(3);
    }
    // Resets the SDK without the settings from SetUp, so that the zero delays do not reach later
    // tests.
    void TearDown() override {
        PlayerFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
    }

    P_Controller* player = nullptr;
    UI_ButtonBooster* buttons = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(BoosterButtonsTest, AFreshInstallSpendsItsOneGpsChargeThenPaysByVideo) {
    buttons->Init();
    // The checks at 0.4 s and 0.6 s stand around the half second that Init waits. After it the GPS
    // shows its count of 1 in place of the video icon, while the boosters with no charge lose
    // their number panel.
    StepSeconds(0.4);
    EXPECT_TRUE(buttons->PanelGPS->ActiveSelf()) << "nothing before 0.5 s";
    StepSeconds(0.2);
    EXPECT_TRUE(buttons->PanelGPS->ActiveSelf());
    EXPECT_FALSE(buttons->IconVideoGPS->ActiveSelf());
    EXPECT_EQ(buttons->TxtNumberGPS->GetText(), "1");
    for (auto* panel : {&buttons->PanelMagnet, &buttons->PanelInvisible, &buttons->PanelSpeed}) EXPECT_FALSE((*panel)->ActiveSelf());
    EXPECT_TRUE(buttons->IconVideoMagnet->ActiveSelf());

    buttons->OnClickGPS();
    // The free charge works within the click itself: no frame is stepped before the button is
    // gone, the effect shows and the count has dropped from 1 to 0.
    EXPECT_FALSE(buttons->ButtonGPS->ActiveSelf());
    EXPECT_TRUE(player->CharacterBoosterGPS->Effect->ActiveSelf());
    EXPECT_EQ(BoosterModels::GetOwner(GameEnum::BoosterType::GPS)->NumberFree, 0);
    EXPECT_FALSE(engine::sdk::AdScreen::Current()) << "no video";

    // Read before the click, as the base for both the unchanged and the raised speed below.
    const float speed = player->CurrentSpeed;
    buttons->OnClickSpeed();
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    EXPECT_EQ(manager->CurrentRewardId(), 10);
    EXPECT_TRUE(buttons->ButtonSpeed->ActiveSelf()) << "waits for the video";
    // The open video is for reward 10, so a pay-out for 11 must neither give the speed nor use up
    // the waiting one, which still pays below.
    manager->RewardCallback(11);  // another video's pay-out
    EXPECT_EQ(player->CurrentSpeed, speed);
    Step(2);  // the video plays to its end and pays
    engine::sdk::AdScreen::Close();
    EXPECT_FALSE(buttons->ButtonSpeed->ActiveSelf());
    // The pay-out counts once: a speed of 4 would become 6, and a second one would show as a
    // further rise.
    EXPECT_NEAR(player->CurrentSpeed, speed * 1.5f, 1e-4f);
    EXPECT_EQ(BoosterModels::GetOwner(GameEnum::BoosterType::Speed)->NumberFree, 0) << "videos count nothing";
}

TEST_F(BoosterButtonsTest, TheLevelsHintAndTheKeysSpendNothing) {
    // None is a valid argument for a level without a hint, and leaves the hands hidden.
    buttons->ShowBoosterFree(GameEnum::BoosterType::None);
    for (auto* hand : {&buttons->HandMagnet, &buttons->HandSpeed, &buttons->HandGPS, &buttons->HandInvisible})
        EXPECT_FALSE((*hand)->ActiveSelf());
    buttons->ShowBoosterFree(GameEnum::BoosterType::Invisible);
    EXPECT_TRUE(buttons->HandInvisible->ActiveSelf());

    // The keys go past the buttons: the boosters work at once, yet the buttons stay in place and
    // the GPS charge is still 1 at the end.
    Tap(engine::KeyCode::V);
    EXPECT_TRUE(player->CharacterBoosterMagnet->IsMagnet());
    Tap(engine::KeyCode::M);
    EXPECT_TRUE(player->CharacterBoosterInvisible->IsInvisible());
    Tap(engine::KeyCode::N);
    EXPECT_TRUE(player->CharacterBoosterGPS->Effect->ActiveSelf());
    EXPECT_TRUE(buttons->ButtonMagnet->ActiveSelf());
    EXPECT_TRUE(buttons->ButtonGPS->ActiveSelf());
    EXPECT_EQ(BoosterModels::GetOwner(GameEnum::BoosterType::GPS)->NumberFree, 1);
    EXPECT_FALSE(engine::sdk::AdScreen::Current()) << "no video";
}

TEST_F(BoosterButtonsTest, TheControllersDpadTakesTheBoostersLikeTheKeys) {
    Step();
    engine::Input::SetGamepadConnected(true);
    // One frame down and one frame up, so each call is a new press and no button is still held
    // when the next one goes down.
    auto press = [](engine::GamepadButton b) {
        engine::Input::SetGamepadButton(b, true);
        Step();
        engine::Input::SetGamepadButton(b, false);
        Step();
    };
    const float speed = player->CurrentSpeed;
    press(engine::GamepadButton::DPadUp);
    EXPECT_TRUE(player->CharacterBoosterMagnet->IsMagnet());
    // The presses are followed by a look at a booster that should not have reacted yet, so two
    // swapped directions would be noticed.
    EXPECT_FALSE(player->CharacterBoosterInvisible->IsInvisible());
    EXPECT_EQ(player->CurrentSpeed, speed);
    press(engine::GamepadButton::DPadLeft);
    EXPECT_TRUE(player->CharacterBoosterInvisible->IsInvisible());
    EXPECT_FALSE(player->CharacterBoosterGPS->Effect->ActiveSelf());
    press(engine::GamepadButton::DPadDown);
    EXPECT_TRUE(player->CharacterBoosterGPS->Effect->ActiveSelf());
    EXPECT_EQ(player->CurrentSpeed, speed);
    press(engine::GamepadButton::DPadRight);
    EXPECT_NEAR(player->CurrentSpeed, speed * 1.5f, 1e-4f);
    // The speed booster is already on, so a press wrongly taken as a booster could show up as a
    // speed other than 1.5 times the first.
    press(engine::GamepadButton::North);  // the closet's button, no booster
    EXPECT_NEAR(player->CurrentSpeed, speed * 1.5f, 1e-4f);
    EXPECT_EQ(BoosterModels::GetOwner(GameEnum::BoosterType::GPS)->NumberFree, 1) << "shortcuts spend nothing";
    EXPECT_FALSE(engine::sdk::AdScreen::Current()) << "no video";
}

}  // namespace
