#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/SingletonGame.h"

// Quick-chat buttons that make the player's character say a line.
class UI_Chat : public SingletonGame<UI_Chat> {
public:
    engine::Ref<engine::GameObject> Panel;
    std::vector<std::string> ChatList;

    void Awake() override;
    void Show();
    void Hide();
    void OnClickChat1();
    void OnClickChat2();
    void OnClickChat3();
    std::string GetRandomChat() const;
};
