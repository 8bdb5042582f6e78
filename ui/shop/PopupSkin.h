#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// The skin shop on the home screen: a skin tab and a box tab (a TabManager inside the panel).
class PopupSkin : public SingletonGame<PopupSkin> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonClose;

    void Show();
    // Closing may show an interstitial (capped by the ads layer).
    void Hide();

    void Awake() override;

private:
    // The shop's tabs sit where the home title is; it steps aside while the shop is open.
    bool _titleHidden = false;
};
