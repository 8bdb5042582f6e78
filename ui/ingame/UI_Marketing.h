#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Capture aid: hides chosen widgets at a key press.
class UI_Marketing : public MonoBase {
public:
    std::vector<engine::Ref<engine::Transform>> HideList;

    void Update() override;

private:
    bool _isHide = false;
};
