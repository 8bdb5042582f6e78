/*
 * Holds the role that one button stands for and ties its click to the reward id its callback must
 * match.
 */
#pragma once

#include "framework/MonoBase.h"
#include "game/GameEnum.h"
#include "services/AdsRewardID.h"

// One role button in the role popup.
class ChooseYourRoleSlot : public MonoBase {
public:
    GameEnum::CharacterType Type = GameEnum::CharacterType::Baby;

    static constexpr int RewardIdChooseRole = AdsRewardID::ChooseYourRole;

    void Awake() override;
    void OnClickChoose();

private:
    void OnReward(int rewardId);
};
