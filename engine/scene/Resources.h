#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// Templates and text resources by path, under <assets>/Resources/.
//   Load("Mission_0")   -> <assets>/Resources/Mission_0.json (a template with one root object)
//   LoadText("names")   -> <assets>/Resources/names.txt
// Templates are loaded once and kept; they never receive hooks. Copy them with Instantiate.
class Resources {
public:
    static void SetAssetsRoot(const std::string& root);
    static const std::string& AssetsRoot();
    static std::string ResourcePath(const std::string& path, const std::string& extension);

    // nullptr when there is no such template or it cannot be read (the reason is logged once).
    static GameObject* Load(const std::string& path);
    static bool Exists(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    // Forgets the cached templates (tests; content tools).
    static void UnloadAll();
};

}  // namespace engine
