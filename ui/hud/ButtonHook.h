#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Content cannot name a handler, so each screen component subscribes its own handler to the
// Button on `go` (nothing happens without one). The listener does nothing once `owner` is gone.
template <typename T>
void HookClick(engine::GameObject* go, T* owner, void (T::*handler)()) {
    if (!go) return;
    engine::Button* button = go->GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<T> self(owner);
    button->OnClick.AddListener([self, handler] {
        if (T* o = self.Get()) (o->*handler)();
    });
}
