#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

class Skin;

// Dresses a bot in one skin picked at random.
class BotSkin : public MonoBase {
public:
    std::vector<engine::Ref<Skin>> SkinList;

    void Awake() override;
    void SetSkin(int id);
};
