/*
 * Runs a yes/no dialog: Awake connects the buttons, Show fills and opens it, and a yes or no press
 * runs the matching callback and then closes it. Show must come first in a chain, because it turns
 * both buttons on again and so undoes an earlier HideYes or HideNo. Answer compares _shows before
 * and after the callback to tell whether a new question was asked meanwhile.
 */
#include "framework/PopupConfirm.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

REGISTER_COMPONENT(PopupConfirm, [](auto& f) {
    f.Field("PopupBase", &PopupConfirm::PopupBase)
        .Field("TxtMessage", &PopupConfirm::TxtMessage)
        .Field("TxtTitle", &PopupConfirm::TxtTitle)
        .Field("TxtNo", &PopupConfirm::TxtNo)
        .Field("TxtYes", &PopupConfirm::TxtYes)
        .Field("ButtonYes", &PopupConfirm::ButtonYes)
        .Field("ButtonNo", &PopupConfirm::ButtonNo);
});

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetActiveIf(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

}  // namespace

void PopupConfirm::Awake() {
    MonoBase::Awake();
    Hook(ButtonYes.Get(), &PopupConfirm::OnClickYes);
    Hook(ButtonNo.Get(), &PopupConfirm::OnClickNo);
    // Inside this class PopupBase names the field, so the type has to be written ::PopupBase.
    if (::PopupBase* popup = PopupBase.Get()) {
        if (engine::Transform* panel = popup->PanelMain.Get()) {
            if (engine::Transform* close = panel->Find("ButtonClose")) Hook(close->gameObject(), &PopupConfirm::OnClickExit);
        }
    }
}

// Adds a listener on each call and removes none, so call it once per button. The weak handle makes
// a press do nothing after the dialog is destroyed.
void PopupConfirm::Hook(engine::GameObject* go, void (PopupConfirm::*handler)()) {
    if (!go) return;
    engine::Button* button = go->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("PopupConfirm: \"", go->Name(), "\" has no Button");
        return;
    }
    engine::Ref<PopupConfirm> self(this);
    button->OnClick.AddListener([self, handler] {
        if (PopupConfirm* dialog = self.Get()) (dialog->*handler)();
    });
}

PopupConfirm& PopupConfirm::Show(const std::string& title, const std::string& text, std::function<void()> yes,
                                 std::function<void()> no) {
    ++_shows;
    if (::PopupBase* popup = PopupBase.Get())
        popup->Show();
    else
        engine::Log::Error("PopupConfirm: PopupBase is not set, the dialog cannot open");
    SetText(TxtMessage, text);
    SetText(TxtTitle, title);
    SetActiveIf(ButtonYes, true);
    SetActiveIf(ButtonNo, true);
    SetText(TxtNo, N_("No"));
    SetText(TxtYes, N_("Yes"));
    // What an empty argument keeps can come from a question that Hide has not yet ended: a
    // callback that asks anew with only a yes leaves the old no in place.
    if (yes) YesCallback = std::move(yes);
    if (no) NoCallback = std::move(no);
    return *this;
}

PopupConfirm& PopupConfirm::HideYes() {
    SetActiveIf(ButtonYes, false);
    return *this;
}

PopupConfirm& PopupConfirm::HideNo() {
    SetActiveIf(ButtonNo, false);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextYes(const std::string& text) {
    SetText(TxtYes, text);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextNo(const std::string& text) {
    SetText(TxtNo, text);
    return *this;
}

void PopupConfirm::Hide() {
    // Clearing both keeps a later Show with empty callbacks from running the answers to this
    // question.
    YesCallback = nullptr;
    NoCallback = nullptr;
    if (::PopupBase* popup = PopupBase.Get()) popup->Hide();
}

void PopupConfirm::OnClickYes() { Answer(YesCallback); }
void PopupConfirm::OnClickNo() { Answer(NoCallback); }
void PopupConfirm::OnClickExit() { Hide(); }

void PopupConfirm::Answer(std::function<void()>& callback) {
    // If _shows is 3 here and the callback calls Show, it becomes 4 and Hide is skipped, which
    // would have cleared the new callbacks too.
    int shows = _shows;
    // Run a copy: the callback may replace the stored one by asking a new question.
    if (std::function<void()> run = callback) run();
    // A callback that opened the dialog again keeps the new question up.
    if (_shows == shows) Hide();
}
