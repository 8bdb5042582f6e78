/*
 * Drives two helpers through simulated input and direct handler calls: a key that hides and
 * restores chosen widgets, and a popup whose buttons pick a level and request the game scene. The
 * picked level is checked in the running context, in the saved data and again after a restart.
 */
#include "data/VexSave.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/LevelModels.h"
#include "support/HomeFixture.h"
#include "ui/ingame/M_PopupMarketing.h"
#include "ui/ingame/UI_Marketing.h"

class CaptureAidsTest : public HomeFixture {
protected:
    // Press and release each get a frame of their own, so a second call is seen as a new press and
    // not as a key still held.
    static void Key(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Step();
        engine::Input::SetKey(key, false);
        Step();
    }
};

TEST_F(CaptureAidsTest, KeyHHidesTheChosenWidgetsAndShowsThemAgain) {
    engine::GameObject* widget = engine::GameObject::Create("Widget");
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* aid = engine::GameObject::Create("Capture")->AddComponent<UI_Marketing>();
    aid->HideList = {widget->transform()};
    Step();

    Key(engine::KeyCode::H);
    // Hiding works through scale; the object is not deactivated.
    EXPECT_FLOAT_EQ(widget->transform()->LocalScale().x, UI_Marketing::HiddenScale);
    EXPECT_FLOAT_EQ(other->transform()->LocalScale().x, 1.f);
    Key(engine::KeyCode::H);
    EXPECT_FLOAT_EQ(widget->transform()->LocalScale().x, 1.f);
}

TEST_F(CaptureAidsTest, EachMapButtonStartsARandomLevelOfItsMap) {
    engine::GameObject* go = engine::GameObject::Create("M_PopupMarketing");
    auto* popup = go->AddComponent<M_PopupMarketing>();
    Step();
    const auto handlers = {&M_PopupMarketing::OnClickMap1, &M_PopupMarketing::OnClickMap2,
                           &M_PopupMarketing::OnClickMap3, &M_PopupMarketing::OnClickMap4};
    // Map ids start at 0, so OnClickMap1 must give a level with Id 0.
    int mapId = 0;
    for (auto handler : handlers) {
        (popup->*handler)();
        // The level is random, so it is looked up by its play id instead of being compared with a
        // fixed number.
        auto level = LevelModels::GetLevelByPlayId(GameContext::PlayId);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->Id, mapId) << "button of map " << mapId;
        EXPECT_EQ(LevelModels::GetData().PlayId, GameContext::PlayId);
        EXPECT_EQ(engine::SceneManager::PendingScene(), "GameScene");
        ++mapId;
    }
    const int chosen = GameContext::PlayId;
    Restart();
    EXPECT_EQ(LevelModels::GetData().PlayId, chosen);
}
