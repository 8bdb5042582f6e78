/*
 * Loads a template, copies it and names the copy; both LoadPrefab forms here go through Copy, and
 * a null from any step is handed on to the caller.
 */
#include "framework/PrefapUtils.h"

// Each non-empty segment replaces the one before, so "ui/popups/Confirm/" gives "Confirm". A path
// of slashes alone gives an empty name.
std::string PrefapUtils::NameFromPath(const std::string& path) {
    if (path.find('/') == std::string::npos) return path;
    std::string last;
    size_t start = 0;
    // After a trailing slash start equals path.size(); substr accepts that and returns an empty
    // segment, which is skipped.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!segment.empty()) last = segment;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return last;
}

engine::GameObject* PrefapUtils::Copy(engine::GameObject* original, const std::string& path, bool setActive,
                                      engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy) return nullptr;
    copy->SetName(NameFromPath(path));
    copy->SetActive(setActive);
    if (parent) copy->transform()->SetParent(parent, true);
    return copy;
}

engine::GameObject* PrefapUtils::LoadPrefab(const std::string& path, bool setActive, engine::Transform* parent) {
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) return nullptr;
    return Copy(original, path, setActive, parent);
}

engine::GameObject* PrefapUtils::LoadPrefab(const std::string& path, bool setActive, engine::Transform* parent,
                                            float scale, const engine::Vector3& position) {
    engine::GameObject* go = LoadPrefab(path, setActive, parent);
    if (!go) return nullptr;
    go->transform()->SetLocalScale({scale, scale, scale});
    // The position is a world one, so it is set after parenting and holds whatever the parent's
    // placement.
    go->transform()->SetPosition(position);
    return go;
}
