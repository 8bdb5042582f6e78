/*
 * Asks a player for a name until one round of the popup has been closed. Start opens it only while
 * the stored flag is not 1, and Show puts a generated name in the field. Both buttons end in Hide,
 * which stores the name and sets the flag, so closing counts as accepting.
 */
#include "ui/home/PopupInputName.h"

#include "data/GameModels.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/home/ChildLookup.h"
#include "ui/home/PlayerNameFilter.h"

REGISTER_COMPONENT(PopupInputName, [](auto& f) {
    f.Field("PopupBase", &PopupInputName::PopupBase).Field("InputName", &PopupInputName::InputName);
});

void PopupInputName::Awake() {
    MonoBase::Awake();
    HookChildClick(gameObject(), "ButtonConfirm", this, &PopupInputName::OnClickConfirm);
    HookChildClick(gameObject(), "ButtonClose", this, &PopupInputName::Hide);
}

void PopupInputName::Start() {
    if (!IsSetName()) Show();
}

void PopupInputName::Show() {
    if (PopupBase) PopupBase->Show();
    // Six letters and four digits make 10 code points, within the filter's limit of 16, so the
    // generated name is not cut.
    _currentName = "Player" + std::to_string(engine::Random::Range(1000, 9999));
    if (InputName) InputName->SetTextWithoutNotify(_currentName);
}

void PopupInputName::OnClickConfirm() {
    StoreName();
    // Hide stores and flags once more, this time reading the cleaned text that StoreName has just
    // written back to the field.
    Hide();
    SetName();
}

void PopupInputName::Hide() {
    StoreName();
    SetName();
    if (PopupBase) PopupBase->Hide();
}

void PopupInputName::StoreName() {
    std::string name = InputName ? PlayerNameFilter::Clean(InputName->GetText()) : std::string();
    if (name.empty()) name = PlayerNameFilter::Clean(_currentName);
    if (name.empty()) return;
    GameModels::SetName(name);
    if (InputName) InputName->SetTextWithoutNotify(name);
}

void PopupInputName::SetName() { engine::PlayerPrefs::SetInt(SetNameKey, 1); }

bool PopupInputName::IsSetName() { return engine::PlayerPrefs::GetInt(SetNameKey, 0) == 1; }
