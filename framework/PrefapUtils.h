#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

// Copies of templates from the resources, named after the template.
class PrefapUtils {
public:
    // nullptr if there is no template at `path`. The copy is named after the last non-empty
    // segment of `path`, set active or not, and put under `parent` keeping its world placement.
    static engine::GameObject* LoadPrefab(const std::string& path, bool setActive, engine::Transform* parent);
    // As above, then local scale (scale, scale, scale) and world position `position`.
    static engine::GameObject* LoadPrefab(const std::string& path, bool setActive, engine::Transform* parent,
                                          float scale, const engine::Vector3& position);
    // As the first form, returning the copy's component of type T.
    template <typename T>
    static T* LoadPrefab(const std::string& path, bool setActive, engine::Transform* parent) {
        engine::GameObject* go = Copy(engine::Resources::Load(path), path, setActive, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static std::string NameFromPath(const std::string& path);

private:
    static engine::GameObject* Copy(engine::GameObject* original, const std::string& path, bool setActive,
                                    engine::Transform* parent);
};
