#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Capture aid: H hides (and shows again) chosen widgets. (Escape, which pauses a running match,
// belongs to PopupKeys with the other keys of the popups.)
class UI_Marketing : public MonoBase {
public:
    static constexpr float HiddenScale = 0.01f;

    std::vector<engine::Ref<engine::Transform>> HideList;

    void Update() override;
    bool IsHide() const { return _isHide; }

private:
    bool _isHide = false;
};
