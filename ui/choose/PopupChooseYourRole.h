#pragma once

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

class PopupBase;

// Popup where a rewarded video buys a role for one match.
class PopupChooseYourRole : public SingletonGame<PopupChooseYourRole> {
public:
    engine::Ref<::PopupBase> PopupBase;  // its opening and closing animation

    // From Show until Hide.
    bool IsShow() const;
    void Awake() override;
    void Show();
    void Hide();
};
