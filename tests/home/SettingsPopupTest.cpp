#include "engine/core/Application.h"
#include "home/HomeFixture.h"
#include "ui/home/PopupSettings.h"

// The settings popup of the home screen, from its real template.
class SettingsPopupTest : public HomeFixture {
protected:
    engine::GameObject* Open() {
        LoadSceneOf("Settings", {R"({"name": "SoundManager", "components": [{"type": "SoundManager",
                                     "musics": ["mfx_home"], "sounds": []}]})",
                                 Tpl("UI/PopupSettings")});
        PopupSettings::Instance()->Show();
        Step(30);
        return PopupSettings::Instance()->gameObject();
    }
    static std::string ShownText(engine::GameObject* popup, const std::string& path) {
        engine::GameObject* o = Child(popup, path);
        engine::Text* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<no text at " + path + ">";
    }
};

TEST_F(SettingsPopupTest, ShowsTheVersionTheProgramWasBuiltAs) {
    engine::GameObject* popup = Open();
    std::string shown = ShownText(popup, "TxtVersion");
    EXPECT_NE(shown.find(HIDESEEK_PROJECT_VERSION), std::string::npos) << shown;
    EXPECT_NE(shown.find(engine::Application::BuildCommit()), std::string::npos) << shown;
}
