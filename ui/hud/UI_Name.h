#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"
#include "ui/hud/WorldLabelSize.h"

namespace engine {
class Text;
}  // namespace engine

// Floating name label above a character, facing the player's camera.
class UI_Name : public MonoBase {
public:
    engine::Ref<engine::Text> TxtName;

    void OnEnable() override;
    void LateUpdate() override;
    void SetName(const std::string& myName);

private:
    engine::Ref<engine::Transform> _cam;
    WorldLabelSize _size;
};
