#include "ui/hud/UI_PanelFindBaby.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Translation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelModels.h"
#include "game/match/Mission.h"
#include "ui/hud/MatchClock.h"
#include "ui/hud/UI_PlayerCount.h"
#include "ui/ingame/UI_Tutorial.h"

REGISTER_COMPONENT(UI_PanelFindBaby, [](auto& f) {
    f.Field("Panel", &UI_PanelFindBaby::Panel);
    f.Field("Hand", &UI_PanelFindBaby::Hand);
    f.Field("TxtTimer", &UI_PanelFindBaby::TxtTimer);
    f.Field("TxtTitle", &UI_PanelFindBaby::TxtTitle);
    f.Field("TxtBabyCount", &UI_PanelFindBaby::TxtBabyCount);
    f.Field("IconAvatar", &UI_PanelFindBaby::IconAvatar);
    f.Field("Atlas", &UI_PanelFindBaby::Atlas);
});

void UI_PanelFindBaby::Show() {
    const LevelConfig level = Mission::Instance()->GetLevelConfig();
    if (Panel) Panel->SetActive(true);
    _totalTime = level.TimeLevel;
    MatchClock::Write(TxtTimer.Get(), _totalTime);
    StartCoroutine("ClockRoutine", ClockRoutine());

    bool isPolice = level.LevelType == GameEnum::LevelType::FindBaby &&
                    level.CharacterType == GameEnum::CharacterType::Police;
    if (TxtTitle) TxtTitle->SetText(isPolice ? N_("抓住所有的小偷") : N_("找到所有孩子"));
    if (IconAvatar) IconAvatar->SetSprite(Atlas, isPolice ? "c_icon_thief" : "c_icon_baby");

    StartCoroutine("HandTutorialRoutine", HandTutorialRoutine());

    const int numberBaby = level.NumberBaby;
    if (TxtBabyCount) TxtBabyCount->SetText("0/" + std::to_string(numberBaby));
    engine::Ref<UI_PanelFindBaby> self(this);
    UI_PlayerCount::Instance()->CountCallback.AddListener([self, numberBaby](int count) {
        if (!self || !self->TxtBabyCount) return;
        self->TxtBabyCount->SetText(std::to_string(numberBaby - count) + "/" + std::to_string(numberBaby));
    });

    if (LevelModels::GetData().PlayId == 0) {
        // First level: the hint waits for the tutorial card to be dismissed.
        if (Hand) Hand->SetActive(false);
        UI_Tutorial::Instance()->ClickCallback.AddListener([self] {
            if (!self) return;
            self->StopCoroutine("HandTutorialRoutine");
            self->StartCoroutine("HandTutorialRoutine", self->HandTutorialRoutine());
        });
    }
}

void UI_PanelFindBaby::Pause(bool status) { _isPause = status; }

void UI_PanelFindBaby::AddTime(int time) {
    StopAllCoroutines();
    _totalTime += time;
    StartCoroutine("ClockRoutine", ClockRoutine());
}

void UI_PanelFindBaby::Stop() { StopAllCoroutines(); }

engine::Routine UI_PanelFindBaby::ClockRoutine() { return MatchClock::CountDownToTimeUp(_totalTime, _isPause, TxtTimer); }

engine::Routine UI_PanelFindBaby::HandTutorialRoutine() {
    if (Hand) Hand->SetActive(true);
    co_await engine::WaitForSeconds{6.f};
    if (Hand) Hand->SetActive(false);
}
