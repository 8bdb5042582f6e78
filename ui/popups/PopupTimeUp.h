#pragma once
#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// The clock ran out: 30 more seconds for a video, or go on to the results.
class PopupTimeUp : public SingletonGame<PopupTimeUp> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;  // starts inactive in the template

    void Show();
    // Back to the match, the bots moving again.
    void Hide();
    void OnClick();
    void OnClickNoThanks();

    bool IsShow() const { return PopupBase && PopupBase->IsShow(); }

    void Awake() override;

private:
    void OnExtraTimePaid();
};
