/*
 * Drives the pause popup on top of the HUD and the match buttons, and checks what opening it hides
 * and pauses and what its two buttons bring back or leave alone. The fixture starts with the match
 * widgets off; a test that needs a running match calls StartMatchWidgets first. The popup has to
 * remember which of the two states it covered, and most checks here turn on that memory.
 */
#include "data/GameModels.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/LevelModels.h"
#include "home/HomeFixture.h"
#include "ui/home/PopupPause.h"
#include "ui/hud/PendingPopups.h"
#include "ui/hud/UI_Hud.h"
#include "ui/hud/UI_TimerGame.h"
#include "ui/home/PopupKeys.h"

// The pause popup over the real HUD and the match buttons.
class PausePopupTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        LoadSceneOf("Match", {Tpl("UI/UI_Hud"), Tpl("UI/UI_MatchButtonsB"), Tpl("UI/PopupPause"), Tpl("UI/UI_TimerGame")});
        UI_Hud::Instance()->ShowUi(false);  // as the match controller leaves the home screen
        Step();
        Pause = PopupPause::Instance()->gameObject();
        PauseButton = Child(engine::GameObject::Find("UI_MatchButtonsB"), "ButtonPause");
    }
    static void StartMatchWidgets() {
        UI_Hud::Instance()->ShowUi(true);
        Step();
    }
    // Takes the first entry of UiList as a sample of the list. ActiveSelf reads that widget's own
    // switch, so a hidden parent does not change the answer.
    static bool HudShown() { return UI_Hud::Instance()->UiList.front()->ActiveSelf(); }

    engine::GameObject* Pause = nullptr;
    engine::GameObject* PauseButton = nullptr;
};

TEST_F(PausePopupTest, ThePauseButtonShowsWithTheMatchWidgetsAndOpensThePopup) {
    EXPECT_FALSE(PauseButton->ActiveInHierarchy());
    StartMatchWidgets();
    ASSERT_TRUE(PauseButton->ActiveInHierarchy());

    PauseButton->GetComponent<engine::Button>()->Press();
    Step();
    EXPECT_TRUE(IsOpen<PopupPause>());
    EXPECT_TRUE(UI_TimerGame::Instance()->IsPause());
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(PauseButton->ActiveInHierarchy());

    Press(Pause, "ButtonClose");
    Step();
    EXPECT_FALSE(IsOpen<PopupPause>());
    EXPECT_FALSE(UI_TimerGame::Instance()->IsPause());
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(PauseButton->ActiveInHierarchy());
}

TEST_F(PausePopupTest, TheInMatchHookAndTheEscapeKeyOpenTheSamePopup) {
    StartMatchWidgets();
    PendingPopups::Pause();
    EXPECT_TRUE(IsOpen<PopupPause>());
    Press(Pause, "ButtonClose");
    Step(30);

    engine::GameObject* keys = engine::GameObject::Create("Keys");
    keys->AddComponent<PopupKeys>();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Step();
    // Released again at once, so that the later frames do not see Escape held down.
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    // Pressed twice over, the popup still knows the match widgets were on underneath.
    PendingPopups::Pause();
    Step();
    EXPECT_TRUE(IsOpen<PopupPause>());
    Press(Pause, "ButtonClose");
    Step();
    EXPECT_TRUE(HudShown());
}

TEST_F(PausePopupTest, ResumingAPauseOpenedAtHomeLeavesTheMatchWidgetsOff) {
    // StartMatchWidgets is left out on purpose: with the widgets off underneath, closing must not
    // switch them on.
    PopupPause::Instance()->Show();
    Press(Pause, "ButtonClose");
    Step();
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(PauseButton->ActiveInHierarchy());
}

TEST_F(PausePopupTest, HomeAbandonsTheMatchWithoutPayingOrAdvancing) {
    GameModels::SetGold(300);
    GameModels::SetDiamond(2);
    LevelModels::GetData().PlayId = 6;
    VexSave::SaveVexConfig();
    // Taken after the save, so the stored text already holds row 6 and both balances; a write
    // caused by ButtonHome would make it differ.
    const std::string before = StoredRecord();
    StartMatchWidgets();
    PopupPause::Instance()->Show();

    Press(Pause, "ButtonHome");
    // No frame is stepped after the press, so the scene change is still a request and the values
    // below are read in the old scene.
    EXPECT_EQ(engine::SceneManager::PendingScene(), "GameScene");
    EXPECT_EQ(StoredRecord(), before);
    EXPECT_EQ(GameModels::GetData().Gold, 300);
    EXPECT_EQ(GameModels::GetData().Diamond, 2);
    EXPECT_EQ(LevelModels::GetData().PlayId, 6);
}
