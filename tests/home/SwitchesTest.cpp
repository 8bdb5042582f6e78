/*
 * Presses the music and sound switches in both popups that carry them, and checks the stored
 * setting, the icon and what is heard. The music tests run once per popup, because switching music
 * on starts the home track from the settings popup but starts nothing from the pause popup.
 * OpenPopup has to run first: it builds the scene and sets the Popup pointer that the presses use.
 */
#include "framework/SoundManager.h"
#include "support/HomeFixture.h"
#include "ui/home/PopupPause.h"
#include "ui/home/PopupSettings.h"

// The music and sound switches of the settings popup (home screen) and of the pause popup (match).
class SwitchesTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // These names must match the musics list in the scene text of OpenPopup, where the manager
        // looks for its tracks.
        AddClip("mfx_home");
        AddClip("mfx_map_0");
    }
    void OpenPopup(const std::string& popup) {
        LoadSceneOf("Switches", {R"({"name": "SoundManager", "components": [{"type": "SoundManager",
                                     "musics": ["mfx_home", "mfx_map_0"], "sounds": []}]})",
                                 Tpl("UI/" + popup)});
        // The two popups are separate singletons with no shared way to open them, so the name
        // picks the branch. Anything other than PopupSettings is opened as the pause popup.
        if (popup == "PopupSettings") {
            PopupSettings::Instance()->Show();
            Popup = PopupSettings::Instance()->gameObject();
        } else {
            PopupPause::Instance()->Show();
            Popup = PopupPause::Instance()->gameObject();
        }
        Step(30);
    }
    static bool AnyMusicPlaying() {
        for (engine::AudioSource* source : SoundManager::Instance()->MusicSources())
            if (source->IsPlaying()) return true;
        return false;
    }

    engine::GameObject* Popup = nullptr;
};

struct MusicCase {
    const char* Popup;
    bool StartsHomeMusic;
};

class MusicSwitchTest : public SwitchesTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicSwitchTest, SwitchingMusicOnStartsTheHomeMusicOnlyAtHome) {
    // Set before the popup is built, so its icon must pick up the stored state when it opens.
    SoundManager::MusicOff();
    OpenPopup(GetParam().Popup);
    engine::GameObject* slot = Child(Popup, "MusicSlot");
    EXPECT_EQ(SpriteOf(slot), "music_off");

    Press(Popup, "MusicSlot");
    EXPECT_TRUE(SoundManager::IsMusicOn());
    EXPECT_EQ(SpriteOf(slot), "music_on");
    EXPECT_EQ(SoundManager::Instance()->IsMusicPlay("mfx_home"), GetParam().StartsHomeMusic);
    // The line above asks about the home track alone. This one also rules out that the pause popup
    // started some other music.
    EXPECT_EQ(AnyMusicPlaying(), GetParam().StartsHomeMusic);
}

TEST_P(MusicSwitchTest, SwitchingMusicOffStopsWhatPlays) {
    OpenPopup(GetParam().Popup);
    // A map track, not the home music, so the switch must stop whatever is playing.
    SoundManager::Instance()->PlayMusic("mfx_map_0");
    ASSERT_TRUE(AnyMusicPlaying());

    Press(Popup, "MusicSlot");
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_FALSE(AnyMusicPlaying());
    EXPECT_EQ(SpriteOf(Child(Popup, "MusicSlot")), "music_off");
}

INSTANTIATE_TEST_SUITE_P(Popups, MusicSwitchTest,
                         ::testing::Values(MusicCase{"PopupSettings", true}, MusicCase{"PopupPause", false}),
                         [](const auto& info) { return std::string(info.param.Popup); });

TEST_F(SwitchesTest, SoundSwitchTogglesTheStoredSettingAndItsIcon) {
    OpenPopup("PopupSettings");
    engine::GameObject* slot = Child(Popup, "SoundSlot");
    ASSERT_TRUE(SoundManager::IsSoundOn());  // a fresh install switches sounds on
    EXPECT_EQ(SpriteOf(slot), "sound_on");

    Press(Popup, "SoundSlot");
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_EQ(SpriteOf(slot), "sound_off");
    // The second press proves a real toggle, with setting and icon moving together both ways.
    Press(Popup, "SoundSlot");
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_EQ(SpriteOf(slot), "sound_on");
}
