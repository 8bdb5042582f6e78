#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class InputContentType : int { Standard = 0,
                                    IntegerNumber = 1,
                                    Alphanumeric = 2 };

// A one-line text field. A press on it gives it the keyboard; typed text is appended, Backspace
// removes the last character, Return, Escape or a press elsewhere ends the edit (OnEndEdit).
// What it holds is always valid UTF-8 without control characters, at most CharacterLimit code
// points (0: no limit of its own, but never more than MaxLength). It is a pointer handler so that
// presses on its label or placeholder land on the field.
class InputField final : public Component, public IPointerHandler {
public:
    static constexpr int MaxLength = 1024;

    std::string Value;  // "Text" in content files
    int CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    bool Interactable = true;
    Ref<Text> TextComponent;   // shows the text (markup shown as typed, never interpreted)
    Ref<Graphic> Placeholder;  // shown while the text is empty

    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return Value; }
    // Cleans and limits `text` like typing would; OnValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsInteractable() const;
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Editing while focused (the event system calls these with the frame's keyboard input).
    void AppendTyped(std::string_view utf8);
    void Backspace(int count = 1);

    void OnEnable() override;
    void OnDisable() override;
    void Describe(DescribeList& out) const override;

    // Event system internals.
    void SetFocusedFlag(bool focused);

private:
    size_t Limit() const;
    std::string Clean(std::string_view text, bool atStart) const;
    void Store(std::string text, bool notify);
    void RefreshDisplay();
    bool _focused = false;
};

}  // namespace engine
