/*
 * Declares the announcement that the character wheel shows after it stops and hides again once the
 * match has started.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

// Announces the chosen character.
class UI_YourName : public SingletonGame<UI_YourName> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtYourName;

    void Show(const std::string& yourName);
    void Hide();
};
