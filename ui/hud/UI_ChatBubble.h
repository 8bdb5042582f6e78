/*
 * Declares a speech bubble that opens its panel for a short time on Show and follows the camera
 * found when it was enabled.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MonoBase.h"
#include "ui/hud/WorldLabelSize.h"
#include "game/GameEnum.h"

namespace engine {
class Text;
}  // namespace engine

// Speech bubble floating above a character, facing the player's camera.
class UI_ChatBubble : public MonoBase {
public:
    GameEnum::ChatBubbleType Type = GameEnum::ChatBubbleType::Player;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtChat;

    void OnEnable() override;
    void LateUpdate() override;
    // Calling it while a line is showing replaces the text and starts the full time again.
    void Show(const std::string& text);

private:
    engine::Routine ChatHideRoutine();
    engine::Routine RandomChatRoutine();

    engine::Ref<engine::Transform> _cam;
    WorldLabelSize _size;
};
