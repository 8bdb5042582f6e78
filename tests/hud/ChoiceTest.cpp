/*
 * Drives the choice of a character from the play button to the created player, on the game's own
 * templates and simulated frames. SetUp puts a match manager, HUD, wheel, play button and role
 * popup into the scene. A test then picks a campaign row with PlayRow, presses buttons through Tap
 * and TapRole, and passes time with Step or Seconds. On row 0 the tap spins the wheel straight
 * away; on row 4 the popup comes first, and the wheel waits until it is closed or a reward video
 * pays for a role. Tests that need videos call StartAds before pressing a role.
 */
#include <string>

#include "HudFixture.h"
#include "support/EarlyClose.h"
#include "engine/animation/Animator.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"
#include "game/match/GameManager.h"
#include "game/player/P_Controller.h"
#include "services/AdsManager.h"
#include "ui/choose/ChooseYourRoleSlot.h"
#include "ui/choose/PopupChooseYourRole.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/choose/WheelChooseCharacterSlot.h"

namespace {

// These names complete the paths of the character templates (P_), wheel slots (Slot_) and popup
// buttons (Role_), so a spelling has to match the assets. The order matters as well: the slot
// angle test pairs its angles with this array by index.
const char* const Roles[] = {"Baby", "Clown", "Dad", "Mom", "Uncle", "Police", "Thief", "Grimace"};

// The home screen of a match: HUD, wheel, play button, role popup, and a match manager holding the
// eight real player-character templates.
class ChoiceTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The manager stays inactive until IsTest and the character list are filled in, so
        // whatever runs on activation finds them complete.
        engine::GameObject* managerGo = Inactive("GameManager");
        auto* manager = managerGo->AddComponent<GameManager>();
        manager->IsTest = true;
        for (const char* role : Roles) {
            engine::GameObject* original = engine::Resources::Load(std::string("Characters/P_") + role);
            // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
            // runs with a short character list.
            ASSERT_NE(original, nullptr) << role;
            // The list holds the loaded originals, not scene copies. CreatedPlayer() depends on
            // that: it has to return null until the match itself creates a character.
            manager->CharacterList.emplace_back(original->GetComponent<P_Controller>());
        }
        managerGo->SetActive(true);
        SpawnHud();
        WheelGo = Spawn("UI/WheelChooseCharacter");
        TapGo = Spawn("UI/UI_ButtonTapToPlay");
        PopupGo = Spawn("UI/PopupChooseYourRole");
    }
    // StartAds leaves its settings in the SDK's static state, so they are reset here or the next
    // test would inherit its videos.
    void TearDown() override {
        HudFixture::TearDown();
        engine::sdk::Sdk::ResetForTests();
    }
    // The ads stand-in with every load filled at once and videos of no length.
    AdsManager* StartAds(double fill = 1) {
        // A fill of 1 makes videos available and 0 makes requests find none. The settings go in
        // before the manager is created, and with zero delays three frames are enough for it to
        // initialise and load.
        engine::sdk::SdkSettings ads;
        ads.Fill = fill;
        ads.InitDelay = ads.LoadDelay = ads.AdLength = 0;
        engine::sdk::Sdk::ResetForTests(ads);
        AdsManager* manager = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        Step(3);
        return manager;
    }
    WheelChooseCharacter* Wheel() const { return WheelGo->GetComponent<WheelChooseCharacter>(); }
    // The role has to be one of Roles, because the result of Find is used without a null check.
    WheelChooseCharacterSlot* SlotOf(const char* role) const {
        return WheelGo->transform()->Find(std::string("Wheel/Slot_") + role)->gameObject()->GetComponent<WheelChooseCharacterSlot>();
    }
    // Calls Press on the component directly, so a test can still send a tap after the button has
    // hidden itself.
    void Tap() const {
        TapGo->transform()->Find("ButtonTapToPlay")->gameObject()->GetComponent<engine::Button>()->Press();
    }
    void TapRole(const char* role) const {
        PopupGo->transform()->Find(std::string("PanelMain/Role_") + role)->gameObject()->GetComponent<engine::Button>()->Press();
    }
    bool PopupOpen() const { return PopupGo->GetComponent<PopupChooseYourRole>()->IsShow(); }
    bool WheelCameraOn() const { return Wheel()->CameraWheelChoose->ActiveSelf(); }
    float WheelYaw() const { return Wheel()->Wheel->EulerAngles().y; }
    // Returns the first character in the scene, or null when there is none yet. The count of
    // characters is checked separately where it matters.
    P_Controller* CreatedPlayer() const {
        for (P_Controller* p : engine::FindObjectsOfType<P_Controller>()) return p;
        return nullptr;
    }

    engine::GameObject* WheelGo = nullptr;
    engine::GameObject* TapGo = nullptr;
    engine::GameObject* PopupGo = nullptr;
};

TEST_F(ChoiceTest, SlotsTakeTheirAnglesInSlotOrder) {
    Step();
    // Angles pair with Roles by index: Baby 90, Clown 270, Dad 0, and so on to Grimace 180.
    // Together they are the multiples of 45 from 0 to 315, one for each slot.
    const int angles[] = {90, 270, 0, 225, 45, 135, 315, 180};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(SlotOf(Roles[i])->Angle(), static_cast<float>(angles[i])) << Roles[i];
    EXPECT_NEAR(SlotOf("Baby")->transform()->LocalEulerAngles().y, 90.f, 0.01f);
}

TEST_F(ChoiceTest, FirstLevelSpinsToDadAnnouncesItAndCreatesThePlayerThreeSecondsLater) {
    PlayRow(0);
    Step();
    Tap();  // within the first 0.2 s: ignored
    Seconds(0.5);
    EXPECT_FALSE(WheelCameraOn());
    // This tap starts the clock for the rest of the test: the spin ends 5.5 s after it and the
    // player exists 3 s later, at 8.5 s.
    Tap();
    EXPECT_TRUE(WheelCameraOn());
    EXPECT_FALSE(Wheel()->CameraTapToPlay->ActiveSelf());
    EXPECT_FALSE(TapGo->ActiveSelf()) << "the play button hides itself";
    EXPECT_FALSE(PopupOpen());

    // Brings the time to 3.0 s after the tap, well inside the spin, when Dad's own camera must
    // still be off.
    Seconds(1.0 + 2.0);  // the spin runs from 1 s to 5.5 s
    EXPECT_GT(std::abs(WheelYaw()), 1.f) << "turning";
    WheelChooseCharacterSlot* dad = SlotOf("Dad");
    EXPECT_FALSE(dad->CameraCharacter->ActiveSelf());
    Seconds(2.6);  // 0.1 s after the stop
    EXPECT_TRUE(dad->CameraCharacter->ActiveSelf());
    EXPECT_EQ(dad->CharacterAnimator->CurrentStateName(), "Happy");
    // Seven turns are 2520 degrees, which is 0 modulo 360, and Dad's slot angle is 0, so the yaw
    // comes back to its start.
    EXPECT_NEAR(WheelYaw(), 0.f, 0.01f) << "seven whole turns end where the wheel began";
    EXPECT_FALSE(ActiveAt("UI_TitleWhoAreYou/Panel"));
    EXPECT_EQ(CreatedPlayer(), nullptr);

    // 1.3 s after the stop the name is announced, while the player is still to come.
    Seconds(1.2);
    EXPECT_TRUE(ActiveAt("UI_YourName/Panel"));
    EXPECT_EQ(TextOf("UI_YourName/Panel/TxtYourName"), "你是DAD");

    Seconds(1.8);  // 3.1 s after the stop
    P_Controller* player = CreatedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->CharacterType, GameEnum::CharacterType::Dad);
    // The created player has to stand where the wheel's figure stood, within 0.3 units, so that
    // the change from figure to player does not jump.
    engine::Vector3 figure = dad->GetTransformCharacter()->Position();
    EXPECT_NEAR(engine::Vec::Distance(player->transform()->Position(), figure), 0.f, 0.3f);
    EXPECT_FALSE(WheelGo->ActiveSelf());
    EXPECT_FALSE(ActiveAt("UI_YourName/Panel"));
    // StartGame ran: the find panel of row 0 is up and counting.
    EXPECT_TRUE(ActiveAt("PanelFindBaby/Panel"));
    // Row 0 lasts 100 s, shown as 01:40; no whole second has been counted off yet.
    EXPECT_EQ(TextOf("PanelFindBaby/Panel/TxtTimer"), "01:40");

    Tap();
    Seconds(6.0);
    EXPECT_EQ(engine::FindObjectsOfType<P_Controller>().size(), 1u) << "one character per scene";
}

TEST_F(ChoiceTest, FromPlayIdFourTheRolePopupComesFirstAndLeavingSpinsTheRowsCharacter) {
    PlayRow(4);  // Uncle
    Seconds(0.5);
    Tap();
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(ActiveAt("UI_TitleWhoAreYou/Panel"));
    EXPECT_FALSE(WheelCameraOn());

    TapRole("Police");  // no video available: nothing happens
    Seconds(2.0);
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(WheelCameraOn());

    // Closing the popup without buying keeps the row's own character, and the spin is timed from
    // this press.
    PopupGo->transform()->Find("PanelMain/ButtonClose")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(ActiveAt("UI_TitleWhoAreYou/Panel"));
    Seconds(5.6);
    EXPECT_TRUE(SlotOf("Uncle")->CameraCharacter->ActiveSelf());
    // The wheel comes to rest at the winning slot's angle: 45 for Uncle, where Dad gave 0.
    EXPECT_NEAR(WheelYaw(), 45.f, 0.01f);
}

TEST_F(ChoiceTest, ABoughtPoliceRoleStopsTheWheelOnPolice) {
    PlayRow(4);
    AdsManager* ads = StartAds();
    Seconds(0.5);
    Tap();
    TapRole("Police");
    // The press records the reward id for Police and the popup stays open; the role is granted
    // when the video closes.
    EXPECT_EQ(ads->CurrentRewardId(), 13);
    EXPECT_TRUE(PopupOpen()) << "waits for the video";
    // These frames let the zero-length video run out, so the close counts as watched and not as an
    // early one.
    Step(2);
    engine::sdk::AdScreen::Close();
    EXPECT_FALSE(PopupOpen());
    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->ChooseRoleType, GameEnum::CharacterType::Police);
    // Guards the dereference below: the optional stays empty until a role has been bought.
    ASSERT_TRUE(manager->ChooseRoleLevelConfig.has_value());
    EXPECT_EQ(manager->ChooseRoleLevelConfig->CharacterType, GameEnum::CharacterType::Police);
    Seconds(5.6);
    EXPECT_TRUE(SlotOf("Police")->CameraCharacter->ActiveSelf());
    // Row 4 belongs to Uncle, so his camera staying off shows that the bought role replaced the
    // row's character.
    EXPECT_FALSE(SlotOf("Uncle")->CameraCharacter->ActiveSelf());
    EXPECT_NEAR(WheelYaw(), 135.f, 0.01f);
    // 8.7 s after the popup closed, just past the 8.5 s at which the player is created.
    Seconds(3.1);
    ASSERT_NE(CreatedPlayer(), nullptr);
    EXPECT_EQ(CreatedPlayer()->CharacterType, GameEnum::CharacterType::Police);
}

TEST_F(ChoiceTest, ARoleVideoClosedEarlyBuysNothingAndTheRolesStayOnOffer) {
    PlayRow(4);
    AdsManager* ads = StartAds();
    Seconds(0.5);
    Tap();
    // Set before the role is pressed, so that the video started by the press is the one that can
    // be closed early.
    LetAdsCloseEarly();
    TapRole("Police");
    ASSERT_TRUE(CloseAdEarly());
    Seconds(0.5);
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(GameManager::Instance()->ChooseRoleLevelConfig.has_value());
    EXPECT_FALSE(WheelCameraOn()) << "the wheel waits for a choice";

    LetAdsCloseEarly(0);  // the next one is watched through
    // The early close used up one video, so another must have loaded before the second press can
    // show anything.
    ASSERT_TRUE(ads->IsVideoAvailable());
    TapRole("Police");
    Step(2);
    engine::sdk::AdScreen::Close();
    Step();
    EXPECT_FALSE(PopupOpen());
    ASSERT_TRUE(GameManager::Instance()->ChooseRoleLevelConfig.has_value());
    EXPECT_EQ(GameManager::Instance()->ChooseRoleType, GameEnum::CharacterType::Police);
}

TEST_F(ChoiceTest, AnotherRewardIdBuysNothing) {
    PlayRow(4);
    // With no video to show, the Thief press leaves its callback waiting, and the request below
    // pays through it.
    AdsManager* ads = StartAds(0);  // the role's request finds no video
    Seconds(0.5);
    Tap();
    TapRole("Thief");
    // A later request without a callback pays through the role's one, with its own id.
    engine::sdk::SdkSettings::Current().Fill = 1;
    // Asks for a new load now that the fill is 1; the frames after it let the load finish.
    ads->CheckLoadReward();
    Step(2);
    ASSERT_TRUE(ads->IsVideoAvailable());
    ads->ShowRewardVideo(12, nullptr);
    Step(2);
    engine::sdk::AdScreen::Close();
    // The Thief callback is called with id 12, which is not the id it asked for, so the popup
    // stays open and no role is stored.
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(GameManager::Instance()->ChooseRoleLevelConfig.has_value());
}

using TemplateTest = HudFixture;

// Includes the chat bubble and name templates, which the other tests here do not spawn, and
// reports a failed load by its path.
TEST_F(TemplateTest, EveryInterfaceTemplateLoads) {
    for (const char* path : {"UI/UI_Hud", "UI/WheelChooseCharacter", "UI/UI_ButtonTapToPlay", "UI/PopupChooseYourRole",
                             "UI/UI_ChatBubble", "UI/UI_Name"})
        EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
}

}  // namespace
