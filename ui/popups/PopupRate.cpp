/*
 * Puts a star prompt in front of the match results and passes the match type on to
 * EndGameFlow::ShowWin when it closes. Show stores the type, and both a star tap and the exit
 * button end in Hide, which records the answer, closes the panel and opens the results. The exit
 * button gets there at once, a star tap through a short coroutine.
 */
#include "ui/popups/PopupRate.h"

#include <string>

#include "data/GameSave.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/StoreReview.h"
#include "ui/home/ChildLookup.h"
#include "ui/popups/EndGameFlow.h"

REGISTER_COMPONENT(PopupRate, [](auto& f) { f.Field("PopupBase", &PopupRate::PopupBase); });

void PopupRate::Awake() {
    MonoBase::Awake();
    EndGameFlow::InstallHooks();
    engine::Ref<PopupRate> self(this);
    for (int star = 1; star <= MaxStars; ++star) {
        engine::GameObject* go = FindChildNamed(gameObject(), "Star" + std::to_string(star));
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Warning("PopupRate: no button \"Star", star, "\"");
            continue;
        }
        // Each button captures its own star number by value. The popup is held through a Ref, so a
        // tap that comes after it is destroyed finds null and does nothing.
        button->OnClick.AddListener([self, star] {
            if (PopupRate* popup = self.Get()) popup->OnClickStar(star);
        });
    }
    HookChildClick(gameObject(), "ButtonExit", this, &PopupRate::OnClickExit);
}

void PopupRate::Show(GameEnum::EndGameType type) {
    // An already rated game returns before the type is stored, and no results are opened from
    // here.
    if (GameSave::IsRate()) return;
    _type = type;
    _isAnswered = false;
    if (PopupBase) PopupBase->Show();
    else engine::Log::Error("PopupRate: PopupBase is not set, the prompt cannot open");
}

void PopupRate::OnClickStar(int star) {
    if (star < 1 || star > MaxStars) {
        engine::Log::Error("PopupRate: ", star, " is not a rating of 1 to ", MaxStars, " stars; ignored");
        return;
    }
    // One answer: a second tap in the closing delay would open the results twice.
    if (!IsShow() || _isAnswered) return;
    _isAnswered = true;
    // Only a tap on the fifth star goes on to the store; 1 to 4 just record the answer and close.
    if (star == MaxStars) StartRequestReview();
    StopCoroutine("HideRoutine");
    StartCoroutine("HideRoutine", HideRoutine());
    GameSave::Rate();
}

void PopupRate::OnClickExit() {
    if (!IsShow()) return;
    GameSave::Rate();
    Hide();
}

void PopupRate::Hide() {
    GameSave::Rate();
    // Closed once per showing (the close button may beat the star's delay): the results pay
    // when they open.
    if (!IsShow()) return;
    if (PopupBase) PopupBase->Exit();
    EndGameFlow::ShowWin(_type);
}

engine::Routine PopupRate::HideRoutine() {
    co_await engine::WaitForSeconds{CloseDelay};
    Hide();
}

void PopupRate::StartRequestReview() {
    // Neither callback captures the popup, so the prompt may close while the store is still
    // answering.
    engine::sdk::StoreReview::RequestReviewFlow([](bool ok) {
        if (!ok) return;  // errors end the flow silently
        engine::sdk::StoreReview::LaunchReviewFlow([] {});
    });
}
