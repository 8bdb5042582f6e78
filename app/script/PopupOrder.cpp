/*
 * Keeps the names of the open popups in opening order by comparing the scene with the previous
 * list on each Update.
 */
#include "app/script/PopupOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/PopupBase.h"

namespace {

std::string PopupName(const engine::GameObject* go) {
    const engine::Transform* t = go->transform();
    while (t->Parent()) t = t->Parent();
    std::string name = t->gameObject()->Name();
    const std::string clone = "(Clone)";
    // A name that is nothing but the suffix is kept, so the result is not emptied.
    if (name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.resize(name.size() - clone.size());
    return name;
}

}  // namespace

void PopupOrder::Update() {
    std::vector<std::string> now;
    for (PopupBase* popup : engine::FindObjectsOfType<PopupBase>())
        if (popup->IsShow()) now.push_back(PopupName(popup->gameObject()));
    // Closed names go first, then new ones are appended, so the survivors keep their places. Two
    // open popups of one name share an entry.
    std::erase_if(_open, [&](const std::string& name) { return std::find(now.begin(), now.end(), name) == now.end(); });
    for (const std::string& name : now)
        if (std::find(_open.begin(), _open.end(), name) == _open.end()) _open.push_back(name);
}
