/*
 * Checks how the home scene's menu reacts to popups, diamond gains and claimed rewards. Home
 * builds the scene as JSON text, Load writes it as an asset under a chosen scene name and loads
 * it, and the tests then read the widgets' active flags or the text of the map card. The balance
 * lives in the shared GameModels data, so the 3 diamonds given in SetUp are what the card first
 * shows, as 3/10.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameModels.h"
#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/home/UI_Diamond.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/scenes/MenuScene.h"

namespace {

// A home screen: three widgets (two of them covered by home popups), a locked map card asking
// for 10 diamonds, the diamond counter and, if asked, the claim-cost popup.
std::string Home(bool withClaimCost) {
    std::string objects = R"(
      {"name": "Buttons", "components": [{"type": "RectTransform"}]},
      {"name": "TapToPlay", "components": [{"type": "RectTransform"}]},
      {"name": "Clock", "components": [{"type": "RectTransform"}]},
      {"name": "Card", "components": [{"type": "RectTransform"},
        {"type": "MapSlot", "Id": 3, "DiamondRequire": 10, "TxtDiamond": {"ref": "Card/TxtDiamond"}}],
        "children": [{"name": "TxtDiamond", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Counter", "components": [{"type": "UI_Diamond"}]},
      {"name": "Menu", "components": [{"type": "MenuScene",
        "PopupShowHideList": [{"ref": "Buttons"}, {"ref": "TapToPlay"}], "MapSlots": [{"ref": "Card"}]}]})";
    // Begins with a comma because it continues the object list; the closing bracket is added
    // afterwards.
    if (withClaimCost) objects += R"(, {"name": "PopupClaimCost", "components": [{"type": "PopupClaimCost"}]})";
    return "{\"objects\": [" + objects + "]}";
}

class MenuSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Closing the store first keeps saved values of an earlier test out of the record that
        // Init sets up.
        engine::PlayerPrefs::Close();
        VexSave::Init();
        // SetDiamond adds to the balance: the claim test below calls it with 4 on top of these 3
        // and gets 7.
        GameModels::SetDiamond(3);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    // The content is the same under either scene name, so a difference between the cases comes
    // from the name alone. One frame is stepped before the test looks at the widgets.
    void Load(const std::string& scene, bool withClaimCost = false) {
        WriteAsset("scenes/" + scene + ".json", Home(withClaimCost));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Step();
    }
    static bool Active(const char* name) {
        // Assets are skipped so that a template with the same name is not taken for the object in
        // the scene. ActiveSelf reads the object's own switch, not that of its parents.
        for (auto& go : engine::World::Get().Objects())
            if (go->Name() == name && !go->IsAsset()) return go->ActiveSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    static std::string CardText() {
        return engine::GameObject::Find("TxtDiamond")->GetComponent<engine::Text>()->PlainText();
    }
};

TEST_F(MenuSceneTest, HomePopupsHideAndShowOnlyTheListedWidgets) {
    Load("GameScene");
    MenuScene* menu = MenuScene::Instance();
    menu->VisibleUiWhenPopupShow(false);
    EXPECT_FALSE(Active("Buttons"));
    EXPECT_FALSE(Active("TapToPlay"));
    EXPECT_TRUE(Active("Clock"));
    menu->VisibleUiWhenPopupShow(true);
    EXPECT_TRUE(Active("Buttons"));
    EXPECT_TRUE(Active("TapToPlay"));

    // A listed widget that is gone is skipped.
    engine::World::Get().DestroyImmediate(engine::GameObject::Find("Buttons"));
    // The destroyed entry comes first in the list, so this also shows that the entries after it
    // are still handled.
    menu->VisibleUiWhenPopupShow(false);
    EXPECT_FALSE(Active("TapToPlay"));
}

TEST_F(MenuSceneTest, GainingDiamondsRedrawsTheMapCardsOnlyInTheMenuScene) {
    struct Case {
        const char* Scene;
        const char* After;
    } cases[] = {{"MenuScene", "8/10"}, {"GameScene", "3/10"}};
    for (const Case& c : cases) {
        ResetEngine();
        // Written directly and not added, because the first case leaves 8 diamonds behind.
        GameModels::GetData().Diamond = 3;
        Load(c.Scene);
        EXPECT_EQ(CardText(), "3/10") << c.Scene;
        UI_Diamond::Instance()->UpdateDiamond(5);
        EXPECT_EQ(CardText(), c.After) << c.Scene;
        // The gain of 5 is counted in both scenes, 3 + 5 = 8; the scene name decides only whether
        // the card is redrawn.
        EXPECT_EQ(GameModels::GetData().Diamond, 8);
    }
}

TEST_F(MenuSceneTest, AClaimedRewardRedrawsTheMapCards) {
    Load("GameScene", true);
    GameModels::SetDiamond(4);  // paid by the claim, not through the counter
    // The balance is already 7, but SetDiamond alone doesn't touch the card.
    EXPECT_EQ(CardText(), "3/10");
    // Invokes the callback directly in place of a claim in the popup. The scene here is GameScene,
    // so this redraw doesn't depend on the MenuScene name.
    PopupClaimCost::Instance()->ClaimCallback.Invoke();
    EXPECT_EQ(CardText(), "7/10");
}

TEST_F(MenuSceneTest, WithoutAClaimCostPopupNoneIsMade) {
    Load("GameScene");
    EXPECT_FALSE(PopupClaimCost::HasInstance());
}

}  // namespace
