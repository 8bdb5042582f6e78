#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/world/NameLabel.h"
#include "ui/hud/WorldLabelSize.h"

namespace engine {
class Text;
}  // namespace engine

// Floating name label above a character, facing the player's camera.
class UI_Name : public NameLabel {
public:
    engine::Ref<engine::Text> TxtName;

    void OnEnable() override;
    void LateUpdate() override;
    void SetName(const std::string& myName) override;

private:
    engine::Ref<engine::Transform> _cam;
    WorldLabelSize _size;
};
