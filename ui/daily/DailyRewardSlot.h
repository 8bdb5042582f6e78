#pragma once
#include "data/DailyRewardConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "engine/ui/Text.h"
#include "framework/MonoBase.h"

// One day of the calendar: claimable (pulsing, with a hand), claimed, locked, or locked with the
// video that unlocks it early. A press on a claimable day claims it.
class DailyRewardSlot : public MonoBase, public engine::IPointerHandler {
public:
    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::GameObject> GoldPanel;
    engine::Ref<engine::GameObject> DiamondPanel;
    engine::Ref<engine::GameObject> ClaimPanel;
    engine::Ref<engine::Text> TxtGold;
    engine::Ref<engine::Text> TxtDiamond;
    engine::Ref<engine::Text> TxtDay;
    engine::Ref<engine::GameObject> ButtonWatchAds;
    engine::Ref<engine::GameObject> Active;
    engine::Ref<engine::GameObject> Hand;
    engine::SpriteRef LockSprite;
    engine::SpriteRef CurrentSprite;
    engine::SpriteRef ClaimSprite;

    const DailyRewardConfig& C() const { return _c; }

    void Awake() override;
    void Config(const DailyRewardConfig& c);
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnClickWatch();
    // The video's reward; any id but the calendar's is ignored.
    void OnWatchPaid(int id);

private:
    void Claim();
    void StopWatchPulse();

    DailyRewardConfig _c;
};
