#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "ui/home/SettingBase.h"

// The pause popup of a running match: switches, resume, and home (the match is abandoned unpaid).
// While it is open the match stands still (Mission asks IsOpen every frame) and the general
// game timer is paused.
class PopupPause : public SingletonGame<PopupPause> {
public:
    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<SettingBase>> SettingList;

    void Awake() override;
    void Show();
    void Hide();
    void OnClickHome();
    bool IsOpen() const { return _isOpen; }

private:
    // Whether the in-match widgets were on when the popup opened, so closing restores just that.
    bool _hudWasShown = false;
    bool _isOpen = false;
};
