/*
 * Runs the settings popup against the real preference store, mixer, screen and translation state,
 * to check what it shows, what it stores and what comes back after a restart. Open builds a scene
 * with a SoundManager and the popup; the tests then press slots or move a simulated pointer and
 * compare the shown text with the stored keys. Much of this state is static and outlives a scene,
 * so SetUp pins the locale and TearDown resets the rest. The restart tests also reset that state
 * by hand, so that a value can return only from the store.
 */
#include <cstdlib>
#include <map>
#include <variant>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/i18n/Translation.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "framework/GameLanguage.h"
#include "framework/GameSettings.h"
#include "framework/SoundManager.h"
#include "game/player/InputMode.h"
#include "game/player/P_Controller.h"
#include "support/HomeFixture.h"
#include "ui/home/PopupSettings.h"

// The settings popup of the home screen, from its real template, with the English catalogue of
// this build.
class SettingsPopupTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // "Follow the system" is tried under the C locale, whatever the machine running the tests.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // Copied before the variable is unset. A variable that was not set gets no entry, so
            // TearDown leaves it unset as well.
            if (const char* v = std::getenv(name)) _savedLocale[name] = v;
            unsetenv(name);
        }
        setenv("LANG", "C", 1);
        engine::Translation::SetCatalogueFolder(std::string(HIDESEEK_BINARY_DIR) + "/locale");
        AddClip("mfx_home");
    }
    // Undoes the process-wide state these tests change, so that a language, volume, held button or
    // input mode does not leak into the next test.
    void TearDown() override {
        engine::Translation::SetLanguage(engine::Language::Source);
        engine::AudioMixer::ResetForTests();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        P_Controller::ChosenMode.reset();
        // Goes before the restore loop: if LANG was set at the start the loop puts it back,
        // otherwise the C value of this test must not remain.
        unsetenv("LANG");
        for (const auto& [name, value] : _savedLocale) setenv(name.c_str(), value.c_str(), 1);
        HomeFixture::TearDown();
    }
    std::map<std::string, std::string> _savedLocale;
    // The SoundManager stands in the scene beside the popup, and its music list names the clip
    // that SetUp registered. The frames after Show let the popup settle before a test presses
    // anything.
    engine::GameObject* Open() {
        LoadSceneOf("Settings", {R"({"name": "SoundManager", "components": [{"type": "SoundManager",
                                     "musics": ["mfx_home"], "sounds": []}]})",
                                 Tpl("UI/PopupSettings")});
        PopupSettings::Instance()->Show();
        Step(30);
        return PopupSettings::Instance()->gameObject();
    }
    // The text shown on the object at `path` (or its first text below it).
    static std::string Shown(engine::GameObject* popup, const std::string& path) {
        // A wrong path or an object without text returns a marker naming the path, so a failed
        // comparison tells which widget was missing.
        engine::Transform* o = popup->transform()->Find("PanelMain/" + path);
        engine::Text* t = o ? o->gameObject()->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->PlainText() : "<no text at " + path + ">";
    }
    // The screen point (as the pointer gives it) of a point of the slider, from 0 (left) to 1.
    static engine::Vector2 OnSlider(engine::GameObject* slider, float share) {
        // The engine offers the step from screen to local, but the tests need the reverse. Three
        // probes, the screen origin and one pixel along each axis, describe the whole mapping as
        // long as it is linear, and that mapping is then inverted.
        auto* rt = slider->GetComponent<engine::RectTransform>();
        engine::Vector2 o, x, y;
        rt->ScreenToLocalPoint({0, 0}, o);
        rt->ScreenToLocalPoint({1, 0}, x);
        rt->ScreenToLocalPoint({0, 1}, y);
        engine::Rect r = rt->GetRect();
        // Share is measured from the left edge: 0.5 gives the centre, 0.8 a point 0.3 of the width
        // to its right. The height is always the middle of the slider.
        engine::Vector2 want{r.Center().x + (share - 0.5f) * r.Size().x, r.Center().y};
        // local = o + sx * (x - o) + sy * (y - o), solved for (sx, sy).
        engine::Vector2 ax = x - o, ay = y - o, d = want - o;
        // Cramer's rule for two unknowns. With o at (-100, -50), half a local unit per pixel and
        // want at (0, 0), d is (100, 50) and det is 0.25, which gives sx = 50 / 0.25 = 200 and sy
        // = 25 / 0.25 = 100. A slider scaled to nothing would make det zero, so it must have a
        // real size on screen.
        float det = ax.x * ay.y - ax.y * ay.x;
        return {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
    }
    // Position and button are both set before the one frame, so the slider sees them together.
    // That is how a release can carry a last move.
    void Pointer(engine::Vector2 at, bool down) {
        engine::Input::MoveMouse(at);
        engine::Input::SetMouseButton(0, down);
        Step();
    }
};

TEST_F(SettingsPopupTest, ShowsTheVersionTheProgramWasBuiltAs) {
    engine::GameObject* popup = Open();
    std::string shown = Shown(popup, "TxtVersion");
    EXPECT_NE(shown.find(HIDESEEK_PROJECT_VERSION), std::string::npos) << shown;
    EXPECT_NE(shown.find(engine::Application::BuildCommit()), std::string::npos) << shown;
}

// Ties together the slider's object name in the template, the preference key it writes and the
// mixer group it drives.
struct VolumeCase {
    const char* Slider;
    const char* Key;
    engine::AudioGroup Group;
};

class VolumeSliderTest : public SettingsPopupTest, public ::testing::WithParamInterface<VolumeCase> {};

// Dragging is heard at once; the setting is written once, when the slider is let go, and read back
// after a restart.
TEST_P(VolumeSliderTest, DragSetsTheVolumeAndReleaseKeepsIt) {
    const VolumeCase& c = GetParam();
    engine::GameObject* popup = Open();
    engine::GameObject* slider = Child(popup, c.Slider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Shown(popup, std::string(c.Slider) + "/TxtValue"), "100%") << "a fresh install plays at full volume";

    Pointer(OnSlider(slider, 0.8f), true);
    // The button is still down, so this is a drag and not a second press.
    Pointer(OnSlider(slider, 0.5f), true);
    // Wider than the other tolerances, because the pointer may land up to about one percent beside
    // the middle.
    EXPECT_NEAR(engine::AudioMixer::Volume(c.Group), 0.5f, 0.011f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.Key)) << "stored in the middle of a drag";
    Pointer(OnSlider(slider, 0.3f), false);  // the last move comes with the release
    // The default of -1 is no valid volume, so a missing key cannot pass for a stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.Key, -1), 30);
    EXPECT_NEAR(engine::AudioMixer::Volume(c.Group), 0.3f, 1e-4f);
    EXPECT_EQ(Shown(popup, std::string(c.Slider) + "/TxtValue"), "30%");
    const engine::AudioGroup other =
        c.Group == engine::AudioGroup::Music ? engine::AudioGroup::Effects : engine::AudioGroup::Music;
    EXPECT_EQ(engine::AudioMixer::Volume(other), 1.f) << "one slider moved both volumes";

    Restart();
    // Puts the mixer back to its start state, so the 0.3 checked below can only have come through
    // the stored key and ApplyVolumes.
    engine::AudioMixer::ResetForTests();
    GameSettings::ApplyVolumes();  // as the program does at start
    EXPECT_NEAR(engine::AudioMixer::Volume(c.Group), 0.3f, 1e-4f);
    popup = Open();
    // The slider counts in percent and the mixer in shares of 1: a stored 30 is 30 here and 0.3
    // there.
    EXPECT_EQ(Child(popup, c.Slider)->GetComponent<engine::Slider>()->Value, 30.f);
    EXPECT_EQ(Shown(popup, std::string(c.Slider) + "/TxtValue"), "30%");
}

INSTANTIATE_TEST_SUITE_P(Groups, VolumeSliderTest,
                         ::testing::Values(VolumeCase{"MusicVolume", "music_volume", engine::AudioGroup::Music},
                                           VolumeCase{"SoundVolume", "sound_volume", engine::AudioGroup::Effects}));

// A music source sounds at its own volume times the player's music volume.
TEST_F(SettingsPopupTest, TheMusicVolumeScalesWhatPlaysAndLeavesEffectsAlone) {
    // The cast is unchecked, so it relies on the tests running with the silent device. That device
    // is asked because it reports the volume a voice really plays at, after the group volume is
    // applied.
    auto* device = static_cast<engine::SilentBackend*>(&engine::AudioSystem::Device());
    SoundManager::MusicOn();
    Open();
    SoundManager::Instance()->PlayMusic("mfx_home");
    Step();
    GameSettings::SetMusicVolume(25);
    Step(2);
    // With exactly one voice playing, back() below must be the music.
    ASSERT_EQ(device->ActiveVoices().size(), 1u);
    engine::VoiceId music = device->ActiveVoices().back();
    EXPECT_NEAR(device->VoiceVolume(music), 0.25f, 1e-4f);
    // Zero is the strongest probe: if the effects volume reached the music voice, it would fall
    // silent.
    GameSettings::SetSoundVolume(0);
    Step(2);
    EXPECT_NEAR(device->VoiceVolume(music), 0.25f, 1e-4f) << "the effects volume reached the music";
}

TEST_F(SettingsPopupTest, MissingOrBadSettingsReadAsSafeDefaults) {
    struct Case {
        const char* Key;
        // Two types, because a preference may hold a number where text is expected or the reverse.
        // A literal such as loud becomes the string alternative.
        std::variant<int, std::string> Stored;  // what a hand-edited or old store may hold
        int Expected;
    };
    // Maps a key to the getter that reads it, so one table can cover them all. Return types are
    // deduced together, so each branch must give an int, which is why fullscreen becomes 1 or 0. A
    // key not named here falls through to the window height, so a new setting needs its own
    // branch.
    auto read = [](const std::string& key) {
        if (key == GameSettings::MusicVolumeKey) return GameSettings::MusicVolume();
        if (key == GameSettings::SoundVolumeKey) return GameSettings::SoundVolume();
        if (key == GameSettings::FullscreenKey) return GameSettings::Fullscreen() ? 1 : 0;
        if (key == GameSettings::WindowWidthKey) return GameSettings::Window().Width;
        return GameSettings::Window().Height;
    };
    // Values out of range are replaced by the default, not moved to the nearest limit: -5 reads as
    // 100, not 0, and a width of 10 reads as 1280. The limits 0 and 100 themselves are valid
    // volumes. For fullscreen, 2 counts as off, so not every number other than zero means on.
    const Case cases[] = {
        {"music_volume", 40, 40},
        {"music_volume", 0, 0},
        {"music_volume", -5, 100},
        {"music_volume", 101, 100},
        {"music_volume", "loud", 100},
        {"sound_volume", 100, 100},
        {"sound_volume", 2000, 100},
        {"fullscreen", 1, 1},
        {"fullscreen", 2, 0},
        {"fullscreen", "yes", 0},
        {"window_width", 1600, 1600},
        {"window_width", 10, 1280},
        {"window_width", 99999, 1280},
        {"window_height", "tall", 720},
        {"window_height", 900, 900},
        {"window_height", 0, 720},
    };
    const std::map<std::string, int> defaults{{"music_volume", 100},
                                              {"sound_volume", 100},
                                              {"fullscreen", 0},
                                              {"window_width", 1280},
                                              {"window_height", 720}};
    // Runs before anything is stored, so it covers the missing keys; the loop after it covers the
    // bad ones.
    for (const auto& [key, value] : defaults) EXPECT_EQ(read(key), value) << key << " missing";
    for (const Case& c : cases) {
        if (const int* n = std::get_if<int>(&c.Stored))
            engine::PlayerPrefs::SetInt(c.Key, *n);
        else
            engine::PlayerPrefs::SetString(c.Key, std::get<std::string>(c.Stored));
        EXPECT_EQ(read(c.Key), c.Expected) << c.Key;
        // The same key comes up in several cases, so it is removed before the next one. The
        // window_width check at the end of the test also needs the store to be empty of it.
        engine::PlayerPrefs::DeleteKey(c.Key);
    }
    // A bad stored language follows the locale; a bad window size is never stored.
    engine::PlayerPrefs::SetString(GameLanguage::PrefKey, "klingon");
    EXPECT_EQ(GameLanguage::Stored(), "");
    GameSettings::SetWindow({100, 50});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("window_width"));
}

// Full screen, language and input mode are stored as their own keys when pressed and shown so
// after a restart; the language shown changes, the record does not.
TEST_F(SettingsPopupTest, ChoicesAreKeptAcrossARestartAndTheLanguageLeavesTheRecordAlone) {
    engine::GameObject* popup = Open();
    // The record is the player's saved progress. Settings live under their own preference keys, so
    // this text must be the same at the end.
    const std::string record = StoredRecord();
    // Under the C locale the popup shows the game's source texts, which are Chinese.
    EXPECT_EQ(Shown(popup, "TxtTitle"), "设置");
    EXPECT_EQ(Shown(popup, "FullscreenSlot/TxtValue"), "关");
    EXPECT_EQ(Shown(popup, "InputModeSlot/TxtValue"), "键盘鼠标");

    Press(popup, "FullscreenSlot");
    EXPECT_TRUE(engine::Screen::FullScreen()) << "the window is not asked to go full screen";
    Press(popup, "InputModeSlot");
    Press(popup, "LanguageSlot");  // follow the system -> Chinese
    EXPECT_EQ(Shown(popup, "LanguageSlot/TxtValue"), "中文");
    Press(popup, "LanguageSlot");  // -> English
    // The new language reaches the captions with the next frame, so they are read after it.
    Step();
    EXPECT_EQ(Shown(popup, "TxtTitle"), "Settings");
    EXPECT_EQ(Shown(popup, "TxtMusicCaption"), "Music");
    EXPECT_EQ(Shown(popup, "LanguageSlot/TxtValue"), "English");
    EXPECT_EQ(Shown(popup, "FullscreenSlot/TxtValue"), "On");
    EXPECT_EQ(Shown(popup, "InputModeSlot/TxtValue"), "Touch sticks");
    // GetText gives the text the label was authored with, while Shown reads the one on display.
    // The source has to survive, as the way back to Chinese at the end of this test depends on it.
    EXPECT_EQ(Child(popup, "TxtTitle")->GetComponent<engine::Text>()->GetText(), "设置") << "the source text changed";
    EXPECT_EQ(StoredRecord(), record) << "the record changed with the language";

    EXPECT_EQ(engine::PlayerPrefs::GetInt("fullscreen"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "en");
    EXPECT_EQ(engine::PlayerPrefs::GetString("input_mode"), "Mobile");

    Restart();
    // Restart alone does not clear the language and the screen mode, so both are set back here.
    // What the popup shows afterwards then comes from the stored keys.
    engine::Translation::SetLanguage(engine::Language::Source);
    engine::Screen::ResetForTests();
    GameLanguage::Apply();  // as the program does at start
    engine::Screen::SetFullScreen(GameSettings::Fullscreen());
    // With no mode passed in, the stored Mobile decides.
    EXPECT_EQ(InputMode::Resolve(std::nullopt), GameEnum::ControllerType::Mobile);
    popup = Open();
    EXPECT_EQ(Shown(popup, "TxtTitle"), "Settings");
    EXPECT_EQ(Shown(popup, "FullscreenSlot/TxtValue"), "On");
    EXPECT_EQ(Shown(popup, "InputModeSlot/TxtValue"), "Touch sticks");

    Press(popup, "LanguageSlot");  // English -> follow the system (the C locale here: the game's own)
    EXPECT_EQ(engine::PlayerPrefs::GetString("language"), "");
    Step();
    EXPECT_EQ(Shown(popup, "TxtTitle"), "设置");
    EXPECT_EQ(StoredRecord(), record);
}
