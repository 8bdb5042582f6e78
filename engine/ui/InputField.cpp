/*
 * Holds one line of text and passes its changes on. SetText and typed input are filtered by Clean
 * and cut to Limit, then they and Backspace end in Store, the one place here that assigns Value,
 * refreshes the display and raises OnValueChanged. Activating and deactivating only ask
 * EventSystem to move the focus; _focused itself changes in SetFocusedFlag.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

REGISTER_COMPONENT(InputField, [](auto& f) {
    f.Field("Text", &InputField::Value)
        .Field("CharacterLimit", &InputField::CharacterLimit)
        .Field("ContentType", &InputField::ContentType)
        .Field("Interactable", &InputField::Interactable)
        .Field("TextComponent", &InputField::TextComponent)
        .Field("Placeholder", &InputField::Placeholder);
});

size_t InputField::Limit() const {
    // Zero and negative limits mean MaxLength, and 5000 is cut to 1024.
    return CharacterLimit > 0 ? static_cast<size_t>(std::min(CharacterLimit, MaxLength)) : MaxLength;
}

std::string InputField::Clean(std::string_view text, bool atStart) const {
    std::string clean = Utf8::Sanitize(text);
    if (ContentType == InputContentType::Standard) return clean;
    std::string out;
    for (char c : clean) {
        bool digit = c >= '0' && c <= '9';
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (ContentType == InputContentType::IntegerNumber) {
            // A minus survives only as the very first character: "-1-2" becomes "-12", and one
            // typed after existing digits is dropped.
            if (digit || (c == '-' && atStart && out.empty())) out += c;
        } else if (digit || letter) {
            out += c;
        }
    }
    return out;
}

void InputField::Store(std::string text, bool notify) {
    // Unchanged text raises no event, so Backspace on an empty field stays silent.
    if (text == Value) return;
    Value = std::move(text);
    RefreshDisplay();
    if (notify) OnValueChanged.Invoke(Value);
}

void InputField::SetText(std::string_view text) { Store(Utf8::Truncate(Clean(text, true), Limit()), true); }
void InputField::SetTextWithoutNotify(std::string_view text) {
    Store(Utf8::Truncate(Clean(text, true), Limit()), false);
}

void InputField::AppendTyped(std::string_view utf8) {
    size_t have = Utf8::CountCodePoints(Value);
    // Also keeps the unsigned subtraction below from wrapping when Value is already longer than
    // the limit.
    if (have >= Limit()) return;
    std::string added = Utf8::Truncate(Clean(utf8, Value.empty()), Limit() - have);
    if (!added.empty()) Store(Value + added, true);
}

void InputField::Backspace(int count) {
    // Edits a copy so that Store can compare it with Value, and several removals raise one event.
    std::string text = Value;
    for (int i = 0; i < count && !text.empty(); ++i) Utf8::PopBack(text);
    Store(std::move(text), true);
}

bool InputField::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) EventSystem::SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (_focused) EventSystem::SetFocus(nullptr);
}

void InputField::SetFocusedFlag(bool focused) {
    if (_focused == focused) return;
    // Set before the event, so OnEndEdit listeners already see the field as unfocused.
    _focused = focused;
    if (!focused) OnEndEdit.Invoke(Value);
}

void InputField::RefreshDisplay() {
    if (Text* t = TextComponent.Get()) {
        t->SupportRichText = false;
        t->SetVerbatim(Value);  // what the player typed is never looked up in the catalogue
    }
    if (Graphic* p = Placeholder.Get()) p->SetEnabled(Value.empty());
}

void InputField::OnEnable() {
    // Content may hold anything; what the field shows and hands on is always clean.
    SetTextWithoutNotify(std::string(Value));
    // Store skips the refresh when the loaded text was already clean, so it is done here
    // regardless.
    RefreshDisplay();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Describe(DescribeList& out) const { out.emplace_back("input", Value); }

}  // namespace engine
