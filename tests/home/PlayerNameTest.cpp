/*
 * Follows the player's name from the first-start popup and the settings popup through
 * PlayerNameFilter into the saved record, and across a restart. The popup tests type into the real
 * input field and press the real buttons, while PlayerNameFilterTest calls the filter directly
 * with text a field would not pass on. The name popup opens by itself once the scene runs, so its
 * being open or closed shows whether a name counts as set.
 */
#include <regex>

#include "data/GameModels.h"
#include "engine/ui/InputField.h"
#include "support/HomeFixture.h"
#include "ui/home/PlayerNameFilter.h"
#include "ui/home/PopupInputName.h"
#include "ui/home/PopupSettings.h"

class PlayerNameTest : public HomeFixture {
protected:
    engine::GameObject* StartWithNamePopup() {
        LoadSceneOf("Names", {Tpl("UI/PopupInputName")});
        // Show is not called: the popup gets these frames to decide for itself whether to open,
        // which the tests then check with IsOpen.
        Step(30);
        return PopupInputName::Instance()->gameObject();
    }
    static engine::InputField* Field(engine::GameObject* popup) {
        engine::GameObject* go = Child(popup, "InputName");
        return go ? go->GetComponent<engine::InputField>() : nullptr;
    }
    // PlayerName is optional; the marker keeps a name that was never stored apart from one stored
    // as an empty text.
    static std::string SavedName() { return GameModels::GetData().PlayerName.value_or("<unset>"); }
};

TEST_F(PlayerNameTest, FreshInstallGreetsWithAGeneratedNameThatClosingKeeps) {
    engine::GameObject* popup = StartWithNamePopup();
    ASSERT_TRUE(IsOpen<PopupInputName>());
    std::string shown = Field(popup)->GetText();
    std::smatch digits;
    // The match results point into shown, so that string has to outlive digits. For Player4821 the
    // first group is 4821.
    ASSERT_TRUE(std::regex_match(shown, digits, std::regex("Player(\\d{4})"))) << shown;
    int number = std::stoi(digits[1]);
    // The pattern alone would accept 0000 to 9999; these bounds narrow it to 1000 to 9998.
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
    EXPECT_FALSE(PopupInputName::IsSetName());

    Press(popup, "ButtonClose");
    Step(60);
    EXPECT_FALSE(IsOpen<PopupInputName>());
    EXPECT_EQ(SavedName(), shown);
    EXPECT_TRUE(PopupInputName::IsSetName());

    Restart();
    EXPECT_EQ(SavedName(), shown);
    StartWithNamePopup();
    EXPECT_FALSE(IsOpen<PopupInputName>());
}

TEST_F(PlayerNameTest, ThePopupAsksAgainOnEveryStartUntilANameIsConfirmed) {
    StartWithNamePopup();
    ASSERT_TRUE(IsOpen<PopupInputName>());
    // Restarted with the popup neither closed nor confirmed, so the second start must ask again.
    Restart();
    engine::GameObject* popup = StartWithNamePopup();
    ASSERT_TRUE(IsOpen<PopupInputName>());

    Field(popup)->SetText("Mia");
    Press(popup, "ButtonConfirm");
    EXPECT_EQ(SavedName(), "Mia");
    EXPECT_TRUE(PopupInputName::IsSetName());
}

struct TypedName {
    const char* Label;
    std::string Typed;
    std::string Stored;  // empty: the generated name is kept
};

class TypedNameTest : public PlayerNameTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameTest, ConfirmedNamesAreStoredCleanAndReadBack) {
    engine::GameObject* popup = StartWithNamePopup();
    // Read before the field is emptied, because a case with an empty Stored expects this name to
    // survive the confirm.
    const std::string generated = PopupInputName::Instance()->CurrentName();
    engine::InputField* field = Field(popup);
    field->SetText("");
    field->AppendTyped(GetParam().Typed);
    Press(popup, "ButtonConfirm");

    // OnlyBlanks takes the first branch: its four blanks clean down to nothing, so the generated
    // name stays. The field must show the same result as the record, not the raw typing.
    const std::string expected = GetParam().Stored.empty() ? generated : GetParam().Stored;
    EXPECT_EQ(SavedName(), expected);
    EXPECT_EQ(field->GetText(), expected);
    // Shown as typed, markup included.
    engine::Text* label = field->TextComponent.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->PlainText(), expected);

    Restart();
    EXPECT_EQ(SavedName(), expected);
    EXPECT_TRUE(PopupInputName::IsSetName());
}

// Blanks are trimmed at both ends but kept inside, so the blank in Bo b survives, while tabs and
// line ends vanish wherever they stand. Quotes, backslashes and tags are kept as they are, which
// also tests how the record is written and read back.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    ::testing::Values(TypedName{"Quotes", "Mr \"Q\" \\o/", "Mr \"Q\" \\o/"},
                      TypedName{"Markup", "<b>Al</b><i>", "<b>Al</b><i>"},
                      TypedName{"Blanks", "   Bo b  ", "Bo b"},
                      TypedName{"OnlyBlanks", "    ", ""},
                      TypedName{"Controls", "Li\tly\n\r", "Lily"},
                      TypedName{"TooLong", std::string(40, 'x'), std::string(PlayerNameFilter::MaxLength, 'x')},
                      TypedName{"Chinese", "小明", "小明"}),
    [](const auto& info) { return std::string(info.param.Label); });

struct RawName {
    const char* Label;
    std::string Raw;
    std::string Clean;
};

class PlayerNameFilterTest : public ::testing::TestWithParam<RawName> {};

TEST_P(PlayerNameFilterTest, CleansWhatNoFieldWouldLetThrough) {
    EXPECT_EQ(PlayerNameFilter::Clean(GetParam().Raw), GetParam().Clean);
}

// The broken text is split into two literals because a hex escape would otherwise swallow the A
// and b after it, and the text with a zero byte needs its length of 7 given or it would end at
// that byte. Length counts characters, not bytes: 18 Chinese characters are cut to 16. The cut
// comes before the last trim: 15 letters, two blanks and a b are cut to 15 letters and one blank,
// then trimmed to 15.
INSTANTIATE_TEST_SUITE_P(
    Raw, PlayerNameFilterTest,
    ::testing::Values(RawName{"BrokenUtf8",
                              "\xff\xfe"
                              "Ab\xc3",
                              "Ab"},
                      RawName{"NulAndEscape", std::string("A\0B\x1b[2J", 7), "AB[2J"},
                      RawName{"WideBlanks", "\xe3\x80\x80Yu\xc2\xa0", "Yu"},
                      RawName{"CutKeepsWholeCharacters", std::string(20, 'a') + "\xe5\xb0\x8f", std::string(16, 'a')},
                      RawName{"CutThenTrim", std::string(15, 'a') + "  b", std::string(15, 'a')},
                      RawName{"LongChinese", "一二三四五六七八九十一二三四五六七八", "一二三四五六七八九十一二三四五六"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PlayerNameTest, SettingsChangeTheNameAndNeverBlankIt) {
    GameModels::SetName("Old");
    LoadSceneOf("Settings", {Tpl("UI/PopupSettings")});
    PopupSettings::Instance()->Show();
    Step(30);
    engine::GameObject* popup = PopupSettings::Instance()->gameObject();
    engine::InputField* field = Field(popup);
    EXPECT_EQ(field->GetText(), "Old");

    // A blank entry is refused, and the field goes back to the stored name instead of staying
    // blank.
    field->SetText("  ");
    Press(popup, "ButtonChangeName");
    EXPECT_EQ(SavedName(), "Old");
    EXPECT_EQ(field->GetText(), "Old");

    field->SetText(" New\"Name ");
    Press(popup, "ButtonChangeName");
    EXPECT_EQ(SavedName(), "New\"Name");
    Restart();
    EXPECT_EQ(SavedName(), "New\"Name");
}
