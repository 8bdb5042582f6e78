#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Picks the look of the carried cardboard box once at start.
class Boxes : public MonoBase {
public:
    bool IsMine = false;                                   // this box belongs to the player (equipped box), else a random look
    std::vector<engine::Ref<engine::GameObject>> BoxList;  // index = box id

    void Start() override;
    void SetBox(int id);
};
