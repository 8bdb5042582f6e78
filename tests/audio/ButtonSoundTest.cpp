/*
 * Checks that pressing a Button plays the sound chosen in its Jq_ButtonSound. A press goes through
 * the button's OnClick listener to the SoundManager, which plays on a source from the sound pool,
 * and the test reads the resulting voice from the silent device. The cases cover components added
 * in either order, copies made from a template, and removal of the component.
 */
#include "AudioFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "framework/Jq_ButtonSound.h"
#include "framework/SoundManager.h"

using engine::Button;
using engine::GameObject;

namespace {

// Provides what a click sound needs: the pool's template, the three clips, a manager that lists
// them, and the sound switch turned on.
class ButtonSoundTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        WriteAsset("Resources/sound_pool.json",
                   R"({"objects": [{"name": "sound_pool", "components": [{"type": "AudioSource"}]}]})");
        for (const char* name : {"sfx_button_low", "sfx_button_high", "sfx_purchase"}) AddClip(name, 0.1);
        auto* manager = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        manager->sounds = {"sfx_button_low", "sfx_button_high", "sfx_purchase"};
        SoundManager::SoundOn();
    }
    // The clip a press of `button` put on the device, or "".
    std::string PressAndListen(Button* button) {
        // The play count tells a new voice from an old one. No frame runs between presses in the
        // loop test, so earlier 0.1 s voices are still active and the newest is the last in the
        // list.
        const int before = Device().PlayCount();
        button->Press();
        if (Device().PlayCount() == before) return "";
        return Device().VoiceClip(Device().ActiveVoices().back());
    }
};

TEST_F(ButtonSoundTest, ClickPlaysTheChosenSound) {
    const std::pair<Jq_ButtonSound::ClickType, const char*> table[] = {
        {Jq_ButtonSound::ClickType::Low, "sfx_button_low"},
        {Jq_ButtonSound::ClickType::High, "sfx_button_high"},
        {Jq_ButtonSound::ClickType::Purchase, "sfx_purchase"},
    };
    for (const auto& [type, name] : table) {
        GameObject* go = GameObject::Create("Button");
        auto* button = go->AddComponent<Button>();
        // The type is set after the component was added, and no frame runs before the press, so
        // the listener is already in place and the sound follows the field's present value.
        go->AddComponent<Jq_ButtonSound>()->Click = type;
        EXPECT_EQ(PressAndListen(button), name);
    }
}

TEST_F(ButtonSoundTest, TemplatesChooseTheSoundByField) {
    WriteAsset("Resources/BuyButton.json", R"({"objects": [{"name": "BuyButton", "components": [
        {"type": "Button"}, {"type": "Jq_ButtonSound", "Click": 2}]}]})");
    GameObject* copy = engine::Instantiate(engine::Resources::Load("BuyButton"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PressAndListen(copy->GetComponent<Button>()), "sfx_purchase");
    // Only the copy listens to its button; loading the template must leave no listener on it.
    EXPECT_EQ(engine::Resources::Load("BuyButton")->GetComponent<Button>()->OnClick.ListenerCount(), 0u);
}

// With no Button present when the component is added, the link is made during the first frame,
// hence the Step. One listener in the end means one sound for each press.
TEST_F(ButtonSoundTest, AButtonAddedLaterIsFoundAtStart) {
    GameObject* go = GameObject::Create("Late");
    go->AddComponent<Jq_ButtonSound>()->Click = Jq_ButtonSound::ClickType::High;
    auto* button = go->AddComponent<Button>();
    Step();
    EXPECT_EQ(PressAndListen(button), "sfx_button_high");
    EXPECT_EQ(button->OnClick.ListenerCount(), 1u);
}

// The two silences differ: a button that is not interactable ignores the press, while destroying
// the component takes its listener away from a working button.
TEST_F(ButtonSoundTest, NoSoundOnceTheComponentIsGoneOrWhenNotInteractable) {
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<Button>();
    auto* sound = go->AddComponent<Jq_ButtonSound>();
    button->Interactable = false;
    EXPECT_EQ(PressAndListen(button), "");
    button->Interactable = true;
    engine::World::Get().DestroyImmediate(sound);
    EXPECT_EQ(button->OnClick.ListenerCount(), 0u);
    EXPECT_EQ(PressAndListen(button), "");
}

TEST_F(ButtonSoundTest, WithoutAButtonItSaysSo) {
    GameObject::Create("Plain")->AddComponent<Jq_ButtonSound>();
    Step();
    EXPECT_EQ(CountLines("no Button to listen to"), 1);
}

}  // namespace
