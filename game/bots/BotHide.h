#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Swaps a hiding bot between its body and one of its props.
class BotHide : public MonoBase {
public:
    engine::Ref<engine::GameObject> Arrow;  // marker over the bot
    std::vector<engine::Ref<engine::GameObject>> BodyList;
    std::vector<engine::Ref<engine::GameObject>> ItemHideList;  // props the bot can turn into

    void Show();
    void ResetBody();
};
