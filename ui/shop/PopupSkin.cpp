/*
 * Opens and closes the shop panel and keeps the home screen in step with it. Show hides the home
 * widgets and the title, and Hide brings them back after asking for an interstitial. _titleHidden
 * carries the title's state from one to the other.
 */
#include "ui/shop/PopupSkin.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "ui/choose/UI_TitleWhoAreYou.h"
#include "ui/hud/ButtonHook.h"
#include "ui/scenes/MenuScene.h"

REGISTER_COMPONENT(PopupSkin, [](auto& f) {
    f.Field("PopupBase", &PopupSkin::PopupBase).Field("ButtonClose", &PopupSkin::ButtonClose);
});

void PopupSkin::Awake() {
    MonoBase::Awake();
    HookClick(ButtonClose.Get(), this, &PopupSkin::Hide);
}

void PopupSkin::Show() {
    ::PopupBase* popup = PopupBase.Get();
    if (!popup) {
        engine::Log::Error("PopupSkin: PopupBase is not set, the shop cannot open");
        return;
    }
    popup->Show();
    MenuScene::Instance()->VisibleUiWhenPopupShow(false);
    // Only a title that was on screen is noted, so closing the shop does not bring up one that was
    // already hidden.
    _titleHidden = UI_TitleWhoAreYou::HasInstance() && UI_TitleWhoAreYou::Instance()->IsShown();
    if (_titleHidden) UI_TitleWhoAreYou::Instance()->Hide();
}

void PopupSkin::Hide() {
    ::PopupBase* popup = PopupBase.Get();
    if (!popup || !popup->IsShow()) return;  // a second tap on close must not ask for another ad
    AdsManager::Instance()->ShowInter();
    MenuScene::Instance()->VisibleUiWhenPopupShow(true);
    if (_titleHidden && UI_TitleWhoAreYou::HasInstance()) UI_TitleWhoAreYou::Instance()->Show();
    _titleHidden = false;
    popup->Hide();
}
