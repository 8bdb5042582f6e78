#pragma once
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// After a death: revive where the player fell for a video, or go on to the results.
class PopupLose : public SingletonGame<PopupLose> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;  // starts inactive in the template

    void Show();
    // Back to the match.
    void Hide();
    void OnClick();
    void OnClickNoThanks();

    bool IsShow() const { return PopupBase && PopupBase->IsShow(); }

    void Awake() override;

private:
    void OnRevivePaid();
};
