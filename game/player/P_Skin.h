#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

class Skin;

// Shows the equipped (or previewed) skin of the character.
class P_Skin : public MonoBase {
public:
    bool IsStart = false;  // apply the equipped skin at start
    std::vector<engine::Ref<Skin>> SkinList;

    void Start() override;
    void EquipSkin();
    void SetSkin(int id);
};
