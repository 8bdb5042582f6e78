#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// The generic yes/no dialog:
//   PopupConfirm::Instance()->Show("Title", "Sure?", onYes, {}).HideNo().EditTextYes("OK");
// Its buttons are hooked up on creation: ButtonYes, ButtonNo, and a "ButtonClose" under the
// panel when there is one.
class PopupConfirm : public SingletonGame<PopupConfirm> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::Text> TxtMessage;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtNo;
    engine::Ref<engine::Text> TxtYes;
    engine::Ref<engine::GameObject> ButtonYes;
    engine::Ref<engine::GameObject> ButtonNo;

    std::function<void()> YesCallback;
    std::function<void()> NoCallback;

    // An empty callback keeps the one stored before. Resets the button labels to "No" and "Yes".
    PopupConfirm& Show(const std::string& title, const std::string& text, std::function<void()> yes,
                       std::function<void()> no);
    PopupConfirm& HideYes();
    PopupConfirm& HideNo();
    // After Show, which resets both labels.
    PopupConfirm& EditTextYes(const std::string& text);
    PopupConfirm& EditTextNo(const std::string& text);
    // Forgets both callbacks and closes with animation.
    void Hide();

    void OnClickYes();
    void OnClickNo();
    void OnClickExit();

    void Awake() override;

private:
    void Answer(std::function<void()>& callback);
    void Hook(engine::GameObject* go, void (PopupConfirm::*handler)());

    int _shows = 0;
};
