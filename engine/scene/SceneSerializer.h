#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ContentError.h"

namespace engine {

// Reads scene and template files into template objects (outside every scene, no hooks).
//
// A file is {"objects": [object, ...]}. An object:
//   {"name": "Door", "tag": "Door", "layer": 0 | "UI", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "template": "Path/In/Resources"   (optional: start as a copy of that template),
//    "components": [{"type": "BoxCollider", "Size": [1, 2, 1], ...}],
//    "children": [object, ...]}
// Reference fields hold {"ref": "Root/Child/Grandchild"} (a path from the file's top, naming a
// root object first), {"template": "Path"} (a template from the resources) or null.
class SceneSerializer {
public:
    // Throws ContentError naming `sourceName` and the object path.
    static std::vector<GameObject*> LoadText(const std::string& text, const std::string& sourceName);
    static std::vector<GameObject*> LoadFile(const std::string& path);

    // A template-mode copy of `original` and its children; references into the copied tree point
    // into the copy, other references are kept.
    static GameObject* Clone(GameObject* original);

    // The loaded scenes' object trees as JSON: names, tags, active flags, component type names and
    // what components describe of themselves (widget texts, sprite names).
    static std::string DumpScenes();
};

}  // namespace engine
