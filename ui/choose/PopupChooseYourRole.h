#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

class PopupBase;

// Popup where a rewarded video buys a role for one match.
class PopupChooseYourRole : public SingletonGame<PopupChooseYourRole> {
public:
    engine::Ref<::PopupBase> PopupBase;  // not registered until the popup base exists

    // The popup's panel is open (until the popup base exists: its "PanelMain" child is active).
    bool IsShow() const;
    void Awake() override;
    void Show();
    void Hide();
};
