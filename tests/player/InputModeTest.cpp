/*
 * Checks how the control mode is chosen and how it reaches a spawned character. Names are parsed
 * first, then a flag is weighed against the stored setting, and last the chosen mode is followed
 * into the character's input object. Warnings are caught through a log sink that is in place only
 * while a test runs.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/player/DevicePlayerInput.h"
#include "game/player/InputMode.h"
#include "game/player/ScriptedPlayerInput.h"
#include "PlayerFixture.h"

namespace {

using Mode = GameEnum::ControllerType;

// Lives at namespace scope because the sink is a plain function with nowhere else to keep what it
// collects.
std::vector<std::string> warnings;
void CollectWarnings(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
}

class InputModeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        warnings.clear();
        engine::Log::SetSink(&CollectWarnings);
    }
    // Takes the sink away before the base teardown, so nothing logged there lands in the list.
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        PlayerFixture::TearDown();
    }
};

// Only case is forgiven: a trailing space, a shortened name or a number gives no mode at all.
TEST_F(InputModeTest, NamesAreReadWhateverTheirCase) {
    EXPECT_EQ(InputMode::Parse("keyboard"), Mode::Keyboard);
    EXPECT_EQ(InputMode::Parse("Mobile"), Mode::Mobile);
    EXPECT_EQ(InputMode::Parse("BLUESTACK"), Mode::BlueStack);
    for (const char* bad : {"", "mobil", "Keyboard ", "touch", "1"}) EXPECT_EQ(InputMode::Parse(bad), std::nullopt) << bad;
}

// A missing setting and an unusable one differ: with no flag, the first yields no mode and no
// warning, while the second, even an empty string, yields Keyboard and one warning.
TEST_F(InputModeTest, TheFlagWinsOverTheStoredSetting) {
    struct Row {
        const char* Stored;  // nullptr: no setting
        std::optional<Mode> Flag;
        std::optional<Mode> Expected;
        bool Warns;
    } rows[] = {
        {nullptr, std::nullopt, std::nullopt, false},  // the templates decide
        {"Mobile", std::nullopt, Mode::Mobile, false},
        {"BlueStack", std::nullopt, Mode::BlueStack, false},
        {"Mobile", Mode::Keyboard, Mode::Keyboard, false},
        {nullptr, Mode::BlueStack, Mode::BlueStack, false},
        {"Touchscreen", std::nullopt, Mode::Keyboard, true},  // unknown: warned, Keyboard
        {"", std::nullopt, Mode::Keyboard, true},
        {"Touchscreen", Mode::Mobile, Mode::Mobile, false},  // the flag wins, the setting is not read
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.Stored ? r.Stored : "(none)") + " / " +
                     (r.Flag ? std::string(GameEnum::ToString(*r.Flag)) : "(no flag)"));
        // Clears what the previous row stored, so a row with nullptr really runs without a
        // setting.
        engine::PlayerPrefs::DeleteKey(InputMode::PrefKey);
        if (r.Stored) engine::PlayerPrefs::SetString(InputMode::PrefKey, r.Stored);
        warnings.clear();
        EXPECT_EQ(InputMode::Resolve(r.Flag), r.Expected);
        EXPECT_EQ(warnings.size(), r.Warns ? 1u : 0u);
        // The emptiness check matters because a failed EXPECT does not stop the test, and
        // warnings[0] would then read past the end.
        if (r.Warns && !warnings.empty()) {
            EXPECT_NE(warnings[0].find(InputMode::PrefKey), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(InputModeTest, TheChosenModeReachesEveryNewCharacterOnDeviceInput) {
    // The templates say Keyboard.
    P_Controller* plain = SpawnPlayer("Dad");
    EXPECT_TRUE(plain->IsKeyboard());
    ASSERT_NE(dynamic_cast<DevicePlayerInput*>(plain->GetInput()), nullptr);
    EXPECT_EQ(dynamic_cast<DevicePlayerInput*>(plain->GetInput())->Mode(), Mode::Keyboard);

    // Ends on Keyboard, so the loop also shows the mode being changed back.
    for (Mode mode : {Mode::Mobile, Mode::BlueStack, Mode::Keyboard}) {
        P_Controller::ChosenMode = mode;
        for (const char* type : {"Baby", "Police"}) {
            SCOPED_TRACE(std::string(type) + " " + std::string(GameEnum::ToString(mode)));
            P_Controller* p = SpawnPlayer(type, {3, 0, 0});
            EXPECT_EQ(p->ControllerType, mode);
            auto* device = dynamic_cast<DevicePlayerInput*>(p->GetInput());
            ASSERT_NE(device, nullptr);
            EXPECT_EQ(device->Mode(), mode);
            engine::World::Get().Destroy(p->gameObject());
            // Lets a frame pass after the destroy before the next character is spawned on the same
            // spot.
            Step();
        }
    }
}

TEST_F(InputModeTest, TheAutopilotsInputIsLeftAlone) {
    P_Controller::ChosenMode = Mode::Mobile;
    auto scripted = std::make_shared<ScriptedPlayerInput>();
    // The factory keeps its own shared pointer to the one scripted input, so the test can steer
    // the character through it after the spawn.
    P_Controller::InputFactory = [scripted] { return scripted; };
    P_Controller* p = SpawnPlayer("Dad");
    EXPECT_EQ(p->GetInput(), scripted.get());
    EXPECT_TRUE(p->IsKeyboard()) << "the template's mode stays";
    scripted->SetMoveDirection({1, 0, 0});
    const engine::Vector3 start = p->transform()->Position();
    StepSeconds(0.5);
    // Shows that the scripted input really drives the character, although the chosen mode was
    // Mobile.
    EXPECT_GT(p->transform()->Position().x - start.x, 0.5f);
}

}  // namespace
