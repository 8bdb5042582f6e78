#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/core/ModuleResets.h"
#include "engine/core/PlayerLoop.h"

namespace engine {
namespace {
Scene active{"", 0};
std::string pending;
int nextHandle = 1;
std::vector<std::function<void(const Scene&)>> listeners;

std::string ScenePath(const std::string& name) { return Resources::AssetsRoot() + "/scenes/" + name + ".json"; }
}  // namespace

void SceneManager::LoadScene(const std::string& name) { pending = name; }

bool SceneManager::SceneExists(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           std::filesystem::exists(ScenePath(name));
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("Scene \"", name, "\" does not exist (looked for ", ScenePath(name), ")");
        return false;
    }
    std::vector<GameObject*> roots;
    try {
        // Parse first: a broken scene file leaves the running scene untouched.
        roots = SceneSerializer::LoadFile(ScenePath(name));
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return false;
    }
    // What the new scene's objects change as they wake goes out in one write (inside a frame, the
    // frame's own write).
    PlayerPrefs::Batch saves;
    World& world = World::Get();
    world.DestroySceneObjects();
    active = Scene{name, nextHandle++};
    world.SetActiveSceneId(active.Handle);
    for (GameObject* root : roots) world.AdoptIntoScene(root, active.Handle);
    for (auto& l : listeners) l(active);
    return true;
}

Scene SceneManager::GetActiveScene() { return active; }
const std::string& SceneManager::PendingScene() { return pending; }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    listeners.push_back(std::move(listener));
}

void SceneManager::ProcessPendingLoad() {
    if (pending.empty()) return;
    std::string name = std::move(pending);
    pending.clear();
    LoadSceneNow(name);
}

void SceneManager::ResetForTests() {
    active = Scene{"", 0};
    pending.clear();
    listeners.clear();
    World::Get().SetActiveSceneId(0);
}


// A load asked for during the frame happens once its destroyed objects are gone.
[[maybe_unused]] const int sceneLoadSystem =
    PlayerLoop::AddSystem(LoopPhase::AfterDestroy, [] { SceneManager::ProcessPendingLoad(); });

// After the world: the old scene's objects are gone, so templates are only forgotten.
REGISTER_MODULE_RESET(scene, AfterWorld, [] {
    SceneManager::ResetForTests();
    Resources::UnloadAll();
});

}  // namespace engine
