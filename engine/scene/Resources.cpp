/*
 * Loads template objects and text from the resources folder, and remembers both the successes and
 * the failures of Load. A path goes through the cache, then the failure set, then the path check,
 * and then to SceneSerializer, which may call Load again for templates nested in the file.
 * UnloadAll empties both memories, and a change of root does so too.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneSerializer.h"

namespace engine {
namespace {
std::string assetsRoot = "assets";
std::unordered_map<std::string, Ref<GameObject>> templates;
// A path in here is not tried again, and its error not logged again, until UnloadAll.
std::unordered_set<std::string> failed;
std::unordered_set<std::string> loading;

bool SafePath(const std::string& path) {
    // Resource paths come from content; keep them inside the resources folder.
    return !path.empty() && path.find("..") == std::string::npos && path[0] != '/';
}
}  // namespace

void Resources::SetAssetsRoot(const std::string& root) {
    assetsRoot = root;
    UnloadAll();
}
const std::string& Resources::AssetsRoot() { return assetsRoot; }

std::string Resources::ResourcePath(const std::string& path, const std::string& extension) {
    return assetsRoot + "/Resources/" + path + extension;
}

GameObject* Resources::Load(const std::string& path) {
    if (auto it = templates.find(path); it != templates.end()) {
        // The cache holds a Ref, so a template destroyed elsewhere reads as null and is loaded
        // afresh.
        if (GameObject* go = it->second.Get()) return go;
        templates.erase(it);
    }
    if (failed.count(path)) return nullptr;
    if (!SafePath(path)) {
        Log::Error("Resource path \"", path, "\" is not allowed");
        failed.insert(path);
        return nullptr;
    }
    std::string file = ResourcePath(path, ".json");
    if (!std::filesystem::exists(file)) {
        failed.insert(path);
        return nullptr;
    }
    // If A uses B and B uses A, the inner Load of A stops here with null; B then fails, and A
    // after it.
    if (!loading.insert(path).second) {
        Log::Error("Template \"", path, "\" contains itself");
        return nullptr;
    }
    GameObject* result = nullptr;
    try {
        auto roots = SceneSerializer::LoadFile(file);
        if (roots.size() != 1) {
            // LoadFile has already handed the roots over, so they are destroyed here before the
            // throw.
            for (GameObject* r : roots) World::Get().DestroyImmediate(r);
            throw ContentError(file + ": a template holds exactly one root object, found " +
                               std::to_string(roots.size()));
        }
        result = roots[0];
        templates[path] = Ref<GameObject>(result);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        failed.insert(path);
    }
    loading.erase(path);
    return result;
}

bool Resources::Exists(const std::string& path) {
    return SafePath(path) && std::filesystem::exists(ResourcePath(path, ".json"));
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    std::ifstream in(ResourcePath(path, ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void Resources::UnloadAll() {
    for (auto& [path, ref] : templates)
        if (GameObject* go = ref.Get()) World::Get().DestroyImmediate(go);
    templates.clear();
    failed.clear();
}

}  // namespace engine
