#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBridge.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/player/InputMode.h"
#include "game/player/MouseSettings.h"
#include "game/player/ThirdPersonCamera.h"
#include "support/RealGameFixture.h"
#include "ui/home/PopupInputName.h"
#include "ui/home/PopupPause.h"
#include "ui/home/PopupSettings.h"
#include "ui/hud/PendingPopups.h"

namespace {

using engine::Cursor;

// Mouse and keyboard in the real scenes: when the game holds the pointer, and what turns the view.
class ControlsScenarioTest : public RealGameFixture {
protected:
    static float Yaw() { return Player() ? Player()->CharacterCamera->Yaw : 0.f; }
    // Pointer motion of 200 pixels to the right: did the view turn?
    bool PointerTurnsTheView() {
        const float before = Yaw();
        Do(R"({"pointer_move": [200, 0]})");
        Do(R"({"frames": 1})");
        return Yaw() != before;
    }
    // A left click at the middle of the screen, where no widget of the match is.
    void ClickIntoTheWorld() {
        const engine::Vector2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f};
        engine::Input::MoveMouse(centre);
        engine::Input::SetMouseButton(0, true);
        Do(R"({"frames": 1})");
        engine::Input::SetMouseButton(0, false);
        Do(R"({"frames": 1})");
    }
    static void FocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        engine::SdlInputBridge::HandleEvent(e);
    }
};

// Over the home screen, the HUD and a popup the pointer is only a pointer: moving it to a button
// never swings the view, and clicking buttons never takes it.
TEST_F(ControlsScenarioTest, PointerMotionOverTheHudAndPopupsNeverTurnsTheCamera) {
    ReturningPlayer(0);
    Boot();
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    EXPECT_FALSE(Cursor::IsCaptured()) << "never outside a match";
    ASSERT_TRUE(TapAndSettle("PopupSettings/PanelMain/ButtonClose"));
    ASSERT_TRUE(PlayFromHome());

    EXPECT_FALSE(Cursor::IsCaptured()) << "not before the player asks for it";
    EXPECT_FALSE(PointerTurnsTheView());
    ASSERT_TRUE(TapAndSettle("UI_Hud/Controls/ButtonCameraView"));
    EXPECT_FALSE(Cursor::IsCaptured()) << "a button is no click into the world";
    EXPECT_FALSE(PointerTurnsTheView());
    ASSERT_TRUE(TapAndSettle("UI_MatchButtonsB/ButtonPause"));
    ClickIntoTheWorld();  // on the popup's dimmed background
    EXPECT_FALSE(Cursor::IsCaptured());
    EXPECT_FALSE(PointerTurnsTheView());
    ASSERT_TRUE(TapAndSettle("PopupPause/PanelMain/ButtonClose"));

    ASSERT_EQ(engine::EventSystem::RaycastTop({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f}), nullptr)
        << "the middle of the screen is the world's";
    ClickIntoTheWorld();
    EXPECT_TRUE(Cursor::IsCaptured());
    EXPECT_TRUE(PointerTurnsTheView());
}

// Every event that needs the pointer gives it back (and the view stops following the mouse);
// a click into the world takes it again.
TEST_F(ControlsScenarioTest, EachEventThatNeedsThePointerReleasesTheCapture) {
    struct Case {
        const char* Name;
        std::function<void()> Happen;
        std::function<void()> Undo;  // back to a running match with a free pointer
    };
    const Case cases[] = {
        {"Escape", [this] { Key("Escape"); }, [] {}},
        {"a popup", [] { PendingPopups::Pause(); }, [this] { TapAndSettle("PopupPause/PanelMain/ButtonClose"); }},
        {"a full-screen ad",
         [] {
             engine::sdk::AdScreen::Presentation ad;
             ad.Card = {"interstitial", "test", "unit", 30, true};
             ad.EarlyClose = true;  // its close button is live at once
             engine::sdk::AdScreen::Present(std::move(ad));
         },
         [] { engine::sdk::AdScreen::Close(); }},
        {"focus loss", [] { FocusLost(); }, [] {}},
    };
    ASSERT_TRUE(PlayRow(0));
    Key("W", 0.3);  // the first movement key takes the pointer
    ASSERT_TRUE(Cursor::IsCaptured());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!Cursor::IsCaptured()) ClickIntoTheWorld();
        ASSERT_TRUE(Cursor::IsCaptured());
        ASSERT_TRUE(PointerTurnsTheView());
        c.Happen();
        Wait(0.5);
        EXPECT_FALSE(Cursor::IsCaptured());
        EXPECT_FALSE(PointerTurnsTheView());
        c.Undo();
        Wait(0.5);
        Key("D", 0.2);
        EXPECT_FALSE(Cursor::IsCaptured()) << "after a release only a click takes the pointer";
        EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    }
    EXPECT_EQ(Match().State, "playing");

    // The end of the match: caught.
    ClickIntoTheWorld();
    ASSERT_TRUE(Cursor::IsCaptured());
    Player()->Death();
    Do(R"({"frames": 2})");
    EXPECT_FALSE(Cursor::IsCaptured());
    ClickIntoTheWorld();
    EXPECT_FALSE(Cursor::IsCaptured()) << "nothing to look at with a caught character";
}

TEST_F(ControlsScenarioTest, TheWinReleasesThePointer) {
    ASSERT_TRUE(PlayRow(0));
    ClickIntoTheWorld();
    ASSERT_TRUE(Cursor::IsCaptured());
    Mission::Instance()->ShowCameraWin();
    Do(R"({"frames": 2})");
    EXPECT_FALSE(Cursor::IsCaptured());
}

// With Escape the captured pointer comes back first (for a HUD button), and the next Escape pauses.
TEST_F(ControlsScenarioTest, EscapeFreesThePointerThenPausesThenCloses) {
    ASSERT_TRUE(PlayRow(0));
    ClickIntoTheWorld();
    ASSERT_TRUE(Cursor::IsCaptured());
    Key("Escape");
    EXPECT_FALSE(Cursor::IsCaptured());
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    ASSERT_TRUE(TapAndSettle("UI_Hud/Controls/ButtonCameraView")) << "the HUD is in reach again";
    Key("Escape");
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupPause"});
    Key("Escape");
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{}) << "the same as the resume button";
    EXPECT_EQ(Match().State, "playing");
}

// "Look while holding the right mouse button": nothing is taken by clicks or keys; the view
// follows the mouse exactly while the button is held.
TEST_F(ControlsScenarioTest, LookWhileHoldingTheRightButton) {
    ReturningPlayer(0);
    MouseSettings::SetLookHold(true);
    Boot();
    ASSERT_TRUE(PlayFromHome());
    Key("W", 0.2);
    ClickIntoTheWorld();
    EXPECT_FALSE(Cursor::IsCaptured());
    EXPECT_FALSE(PointerTurnsTheView());
    engine::Input::SetMouseButton(1, true);
    Do(R"({"frames": 1})");
    EXPECT_TRUE(Cursor::IsCaptured());
    EXPECT_TRUE(PointerTurnsTheView());
    engine::Input::SetMouseButton(1, false);
    Do(R"({"frames": 1})");
    EXPECT_FALSE(Cursor::IsCaptured());
    EXPECT_FALSE(PointerTurnsTheView());
}

// The mobile mode plays with the on-screen sticks: the pointer is never held, the look stick turns.
TEST_F(ControlsScenarioTest, TheMobileModeNeverCapturesAndItsLookStickTurns) {
    ReturningPlayer(0);
    engine::PlayerPrefs::SetString(InputMode::PrefKey, "Mobile");
    P_Controller::ChosenMode = InputMode::Resolve(std::nullopt);  // as the program does at start
    Boot();
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(Player()->IsMobile());
    Key("W", 0.2);
    EXPECT_FALSE(Cursor::IsCaptured());
    const float before = Yaw();
    Do(R"({"stick": "look", "value": [1, 0], "hold": 0.3})");
    EXPECT_NE(Yaw(), before);
    EXPECT_FALSE(Cursor::IsCaptured());
}

// The keys on the popups as a person uses them: Escape is each popup's close button, Enter the
// name popup's confirm; a controller's B closes and Start pauses and resumes.
TEST_F(ControlsScenarioTest, KeysAndTheControllerWorkThePopups) {
    LoadRecord();  // a first start: the name popup greets the player
    Boot();
    ASSERT_EQ(Match().Popups, std::vector<std::string>{"PopupInputName"});
    Key("Enter");
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    EXPECT_TRUE(PopupInputName::IsSetName()) << "Enter stored the name shown, as the confirm button does";

    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    Key("Escape");
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    Key("Escape");
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{}) << "no pause over the home screen";

    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    engine::Input::SetGamepadConnected(true);
    Do(R"({"key": "Enter"})");  // no confirm button on the settings: nothing happens
    Wait(0.5);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupSettings"});
    engine::Input::SetGamepadButton(engine::GamepadButton::East, true);
    Do(R"({"frames": 1})");
    engine::Input::SetGamepadButton(engine::GamepadButton::East, false);
    Wait(1);
    EXPECT_EQ(Match().Popups, std::vector<std::string>{}) << "B closed it";

    ASSERT_TRUE(PlayFromHome());
    auto start = [this] {
        engine::Input::SetGamepadButton(engine::GamepadButton::Start, true);
        Do(R"({"frames": 1})");
        engine::Input::SetGamepadButton(engine::GamepadButton::Start, false);
        Wait(1);
    };
    start();
    EXPECT_EQ(Match().Popups, std::vector<std::string>{"PopupPause"});
    start();
    EXPECT_EQ(Match().Popups, std::vector<std::string>{});
    EXPECT_EQ(Match().State, "playing");
}

// The mouse rows of the settings popup: each tap is stored at once under its own key, the rows
// show what is stored when the popup opens again, and the percent stays within its range.
TEST_F(ControlsScenarioTest, TheSettingsPopupStoresTheMouseOptions) {
    ReturningPlayer(0);
    Boot();
    const std::string rows = "PopupSettings/PanelMain/MouseRows/";
    auto text = [&](const std::string& path) {
        engine::GameObject* go = WidgetPath::Find(rows + path);
        engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->PlainText() : std::string("(missing)");
    };
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    EXPECT_EQ(text("SensitivityRow/TxtValue"), "100%");
    EXPECT_EQ(text("InvertYRow/Button/TxtState"), "关");
    ASSERT_TRUE(Tap(rows + "SensitivityRow/ButtonMore") && Tap(rows + "SensitivityRow/ButtonMore"));
    ASSERT_TRUE(Tap(rows + "InvertYRow/Button") && Tap(rows + "LookHoldRow/Button"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MouseSettings::SensitivityKey), 120);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MouseSettings::InvertYKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MouseSettings::LookHoldKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("vexConfig").find("mouse"), std::string::npos);
    ASSERT_TRUE(TapAndSettle("PopupSettings/PanelMain/ButtonClose"));

    engine::PlayerPrefs::SetInt(MouseSettings::SensitivityKey, 20);  // as if changed elsewhere
    ASSERT_TRUE(TapAndSettle("UI_HomeButtonsB/Content/ButtonSettings"));
    EXPECT_EQ(text("SensitivityRow/TxtValue"), "20%") << "redrawn from the store";
    EXPECT_EQ(text("InvertYRow/Button/TxtState"), "开");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(rows + "SensitivityRow/ButtonLess"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MouseSettings::SensitivityKey), MouseSettings::MinSensitivity);
    EXPECT_EQ(text("SensitivityRow/TxtValue"), std::to_string(MouseSettings::MinSensitivity) + "%");
    ASSERT_TRUE(Tap(rows + "LookHoldRow/Button"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MouseSettings::LookHoldKey), 0);
}

}  // namespace
