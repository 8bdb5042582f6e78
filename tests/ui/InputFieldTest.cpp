/*
 * Checks how UTF-8 text is cleaned, counted and cut, and how an InputField uses that on what the
 * user types. The field tests feed simulated mouse, key and text events into Input, call Step so
 * the frame delivers them, and then read the field, its label and the recorded change and
 * end-of-edit events. Typed text reaches the field only while it has focus, so each typing test
 * first taps it or calls ActivateInputField.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(Utf8Test, MalformedSequencesAreDroppedAndNothingIsReadPastTheEnd) {
    struct Case {
        const char* Label;
        std::string Input, Clean;
    };
    // A broken sequence loses only its own bytes: in "lead byte then ascii" the z is no
    // continuation byte, so it is kept. Overlong forms, surrogates and values above U+10FFFF are
    // well shaped but not valid UTF-8, so they go as a whole. In the controls row only the
    // unprintable bytes go and "[31m" stays; the zero byte is added separately because a literal
    // would end there.
    const Case cases[] = {
        {"ascii and CJK kept", "Player 玩家", "Player 玩家"},
        {"four-byte kept", "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
        {"stray continuation", "a\x80z", "az"},
        {"truncated at the end", "ab\xE7\x8E", "ab"},
        {"lead byte then ascii", "\xE7z", "z"},
        {"overlong slash", "\xC0\xAF", ""},
        {"surrogate", "\xED\xA0\x80x", "x"},
        {"above U+10FFFF", "\xF4\x90\x80\x80y", "y"},
        {"invalid lead bytes", "\xFF\xFEok", "ok"},
        {"controls", std::string("a\tb\nc\rd\x1b[31m\x7f") + '\0' + "e", "abcd[31me"},
        {"C1 control", "x\xC2\x85y", "xy"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Sanitize(c.Input), c.Clean) << c.Label;
}

TEST(Utf8Test, CountsAndCutsByCodePoint) {
    // Two Chinese characters, three letters and one emoji make 6 code points but 13 bytes. PopBack
    // has to remove the emoji's four bytes together, and on an empty string it does nothing.
    std::string text = "名字abc\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::CountCodePoints(text), 6u);
    EXPECT_EQ(Utf8::Truncate(text, 1), "名");
    EXPECT_EQ(Utf8::Truncate(text, 6), text);
    Utf8::PopBack(text);
    EXPECT_EQ(text, "名字abc");
    text = "名";
    Utf8::PopBack(text);
    EXPECT_EQ(text, "");
    Utf8::PopBack(text);
    EXPECT_EQ(text, "");
}

class InputFieldTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::ResetForTests();
        Input::ResetForTests();
        EventSystem::ResetForTests();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->ReferenceResolution = {1280, 720};
        // The field is 400 x 80 around the screen centre (640, 360), so it covers x from 440 to
        // 840. "Elsewhere" is centred at x = 1040, which gives a press outside the field something
        // to land on.
        GameObject* go = GameObject::Create("Name");
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<RectTransform>()->SizeDelta = {400, 80};
        go->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<RectTransform>();
        _label = label->AddComponent<Text>();
        _field = go->AddComponent<InputField>();
        // Links the label that shows the field's text; the tests compare the two.
        _field->TextComponent = _label;
        _field->OnValueChanged.AddListener([this](const std::string& v) { _changes.push_back(v); });
        _field->OnEndEdit.AddListener([this](const std::string& v) { _ends.push_back(v); });
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        elsewhere->transform()->SetParent(canvas->transform(), false);
        elsewhere->AddComponent<RectTransform>()->AnchoredPosition = {400, 0};
        elsewhere->AddComponent<Image>();
    }
    void TearDown() override {
        // Input and EventSystem keep their state between tests, and the focus refers to a field
        // that is about to go.
        Input::ResetForTests();
        EventSystem::ResetForTests();
        EngineFixture::TearDown();
    }
    // Press and release get a frame each, so the field sees a press and then a release at the same
    // point.
    static void Tap(Vector2 p) {
        Input::MoveMouse(p);
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }
    static void Type(const std::string& text) {
        Input::AddText(text);
        Step();
    }
    // The key is let go in a frame of its own, so the next call with the same key counts as a new
    // press.
    static void Key(KeyCode key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }

    InputField* _field = nullptr;
    Text* _label = nullptr;
    std::vector<std::string> _changes, _ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithReturnOrAPressElsewhere) {
    // Text typed without focus is dropped, not kept for later: after the tap below the field
    // starts with "Ab".
    Type("lost");
    EXPECT_EQ(_field->GetText(), "");

    Tap({640, 360});
    EXPECT_TRUE(_field->IsFocused());
    EXPECT_TRUE(Input::WantsTextInput());
    Type("Ab");
    Type("玩");
    EXPECT_EQ(_field->GetText(), "Ab玩");
    EXPECT_EQ(_label->GetText(), "Ab玩");
    // One change is reported for each frame's text, not for each character, and it carries the
    // whole new content.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Ab", "Ab玩"}));
    Key(KeyCode::Backspace);
    EXPECT_EQ(_field->GetText(), "Ab");
    Key(KeyCode::Return);
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_FALSE(Input::WantsTextInput());
    EXPECT_EQ(_ends, (std::vector<std::string>{"Ab"}));

    Tap({640, 360});
    // The press elsewhere ends the second edit. OnEndEdit runs again although the text did not
    // change.
    Tap({1040, 360});
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(_ends.size(), 2u);

    _field->Interactable = false;
    Tap({640, 360});
    EXPECT_FALSE(_field->IsFocused());
}

TEST_F(InputFieldTest, HeldBackspaceRepeatsAndMarkupIsShownAsTyped) {
    _field->ActivateInputField();
    Type("<color=red>x");
    EXPECT_FALSE(_label->SupportRichText);
    EXPECT_EQ(_label->PlainText(), "<color=red>x");
    // The press and its two repeats all arrive in one frame and delete three characters: x, > and
    // d.
    Input::SetKey(KeyCode::Backspace, true);
    Input::RepeatKey(KeyCode::Backspace);
    Input::RepeatKey(KeyCode::Backspace);
    Step();
    EXPECT_EQ(_field->GetText(), "<color=re");
}

TEST_F(InputFieldTest, LimitCountsCodePointsAndHostileInputIsCleaned) {
    _field->CharacterLimit = 5;
    _field->ActivateInputField();
    Type("名字");
    // Only the unprintable characters are dropped, and that happens before counting: two
    // characters plus "[2J" make exactly the 5 allowed.
    Type("\x1b[2J\t\r\n");  // terminal escapes and line breaks: the printable rest stays
    EXPECT_EQ(_field->GetText(), "名字[2J");
    Type("\xE7\x8E\xA9\xE5\xAE");             // one full character and a cut-off one
    EXPECT_EQ(_field->GetText(), "名字[2J");  // full at 5 code points
    EXPECT_EQ(Utf8::CountCodePoints(_field->GetText()), 5u);

    _field->SetText("");
    Type(std::string(100000, 'x'));
    EXPECT_EQ(_field->GetText(), "xxxxx");

    // No limit of its own: still bounded.
    _field->CharacterLimit = 0;
    _field->SetText("");
    Type(std::string(100000, 'y'));
    EXPECT_EQ(_field->GetText().size(), static_cast<size_t>(InputField::MaxLength));

    // Text set from code or content goes through the same cleaning.
    _field->CharacterLimit = 12;
    // The clean text has 11 characters and fits the limit of 12. The three dropped bytes must not
    // count: with them there would be 14, and the last digit would be cut off.
    _field->SetText("Player\x01\x02 4821\xFF");
    EXPECT_EQ(_field->GetText(), "Player 4821");
}

TEST_F(InputFieldTest, ContentTypesKeepOnlyTheirCharacters) {
    _field->ContentType = InputContentType::IntegerNumber;
    // A minus sign is kept only at the front, so the second one goes along with the letter.
    _field->SetText("-12a3-4");
    EXPECT_EQ(_field->GetText(), "-1234");
    _field->ContentType = InputContentType::Alphanumeric;
    // Only ASCII letters and digits count as alphanumeric here; the underscore, the space and the
    // Chinese character are removed.
    _field->SetText("ab_c 9名");
    EXPECT_EQ(_field->GetText(), "abc9");
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    _field->ActivateInputField();
    Type("Bo");
    // The edit ends inside this call: OnEndEdit has run and the focus is cleared before another
    // frame is stepped.
    _field->gameObject()->SetActive(false);
    EXPECT_EQ(_ends, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(EventSystem::FocusedField(), nullptr);
    Type("b");
    EXPECT_EQ(_field->GetText(), "Bo");
}

}  // namespace
