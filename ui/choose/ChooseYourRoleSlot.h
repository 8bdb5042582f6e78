#pragma once

#include <functional>

#include "framework/MonoBase.h"
#include "game/GameEnum.h"

// One role button in the role popup.
class ChooseYourRoleSlot : public MonoBase {
public:
    GameEnum::CharacterType Type = GameEnum::CharacterType::Baby;

    // Waits for AdsManager: asks for a rewarded video with a reward id and calls back with the id
    // when the reward arrives. Empty: no video is available and nothing happens.
    static inline std::function<void(int rewardId, std::function<void(int)> onReward)> ShowRewardVideo;
    static constexpr int RewardIdChooseRole = 13;

    void Awake() override;
    void OnClickChoose();

private:
    void OnReward(int rewardId);
};
