#pragma once
#include <functional>
#include <string>

namespace engine {

struct Scene {
    std::string Name;
    int Handle = -1;
    bool IsValid() const { return Handle >= 0; }
};

// Scenes are files <assets>/scenes/<name>.json. LoadScene takes effect at the end of the frame:
// every object not marked to survive scene loads is destroyed, then the new scene's objects wake.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    // Loads at once (program start, tests). False, with the reason logged, if the scene is
    // missing or broken; the current scene then stays.
    static bool LoadSceneNow(const std::string& name);
    static bool SceneExists(const std::string& name);
    static Scene GetActiveScene();
    static const std::string& PendingScene();
    static void AddSceneLoadedListener(std::function<void(const Scene&)> listener);

    static void ProcessPendingLoad();
    static void ResetForTests();
};

}  // namespace engine
