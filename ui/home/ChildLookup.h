/*
 * Finds buttons by name below a root object and hooks their clicks, so a screen needs no
 * serialized reference to each one.
 */
#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/hud/ButtonHook.h"

// Templates name their buttons; screens find them anywhere below their root, active or not.
inline engine::GameObject* FindChildNamed(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    // Depth first: a child is tested before its descendants, and its whole subtree before the next
    // sibling. The first match wins when names repeat, and the root's own name is not tested.
    for (engine::Transform* child : root->transform()->Children()) {
        engine::GameObject* go = child->gameObject();
        if (go->Name() == name) return go;
        if (engine::GameObject* found = FindChildNamed(go, name)) return found;
    }
    return nullptr;
}

template <typename T>
void HookChildClick(engine::GameObject* root, std::string_view name, T* owner, void (T::*handler)()) {
    // A name that isn't found reaches HookClick as a null object.
    HookClick(FindChildNamed(root, name), owner, handler);
}
