#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "engine/ui/Text.h"

// What the skin and box slots and tabs draw alike.
struct ShopSlotLook {
    // The icon, then the lock on an unowned item or the mark on the equipped one.
    static void Show(const engine::Ref<engine::Image>& icon, const std::string& atlas, const std::string& sprite,
                     const engine::Ref<engine::GameObject>& lock, const engine::Ref<engine::GameObject>& equip,
                     bool owned, bool equipped) {
        SetActive(lock, false);
        SetActive(equip, false);
        if (engine::Image* image = icon.Get()) image->SetSprite(atlas, sprite);
        if (!owned)
            SetActive(lock, true);
        else if (equipped)
            SetActive(equip, true);
    }

    static void SetFrame(const engine::Ref<engine::Image>& frame, const engine::SpriteRef& sprite) {
        if (engine::Image* image = frame.Get(); image && !sprite.Empty()) image->SetSprite(sprite);
    }

    static void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
        if (engine::GameObject* o = go.Get()) o->SetActive(active);
    }

    static void SetText(const engine::Ref<engine::Text>& text, std::string value) {
        if (engine::Text* t = text.Get()) t->SetText(std::move(value));
    }

    // Videos watched towards an item over the videos it needs, e.g. "1/2".
    static std::string WatchProgress(int watched, int needed) {
        return std::to_string(watched) + "/" + std::to_string(needed);
    }
};
