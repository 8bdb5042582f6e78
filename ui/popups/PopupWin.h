#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "game/GameEnum.h"
#include "ui/popups/WinArrow.h"

// The results of a match: pays at once, offers the arrow's multiplier for a video, then starts
// the next match by reloading the game scene.
class PopupWin : public SingletonGame<PopupWin> {
public:
    static inline const engine::Vector2 LoseGoldPanelPosition{-60.f, 116.65f};
    static constexpr const char* WinTitle = "关卡完成";   // level complete
    static constexpr const char* LoseTitle = "关卡失败";  // level failed

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;  // starts inactive in the template
    engine::Ref<engine::GameObject> WinPanel;        // the diamond prize
    engine::Ref<engine::RectTransform> GoldPanel;
    engine::Ref<engine::Text> TxtGold;
    engine::Ref<engine::Text> TxtGoldButton;
    engine::Ref<engine::Text> TxtDiamond;
    engine::Ref<::WinArrow> WinArrow;
    engine::Ref<engine::Text> TxtTitle;

    // Only the first call of a scene pays: a match has one result.
    void Show(GameEnum::EndGameType type);
    void OnClickReward();
    void OnClickNoThanks();

    int TotalGold() const { return _totalGold; }
    // The multiplier the watch button fixed (the arrow stops at the tap); 0 before the tap.
    int ChosenMultiplier() const { return _chosenMultiplier; }
    bool IsShown() const { return _isShown; }
    // The scene reload has been asked for; nothing more is paid.
    bool IsEnded() const { return _isEnded; }

    void Awake() override;
    void Update() override;

private:
    void OnRewardPaid();
    void EndMatch();
    int Multiplier() const;

    int _totalGold = 0;
    int _chosenMultiplier = 0;
    bool _isShown = false;
    bool _isEnded = false;
};
