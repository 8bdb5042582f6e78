#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldType.h"

namespace engine {

// One template a pool hands out copies of, as set up in a scene:
//   {"Template": {"template": "Effects/Pool_Catch"}, "Preload": 4}
// or by resource path: {"Path": "Effects/Pool_Catch", "Name": "Pool_Catch"}.
struct PoolTemplate {
    Ref<GameObject> Template;
    std::string Path;  // used when Template is empty
    std::string Name;  // the name spawns ask for; the template object's name when empty
    int Preload = 0;   // inactive copies made when the pool wakes

    static void Reflect(StructFields<PoolTemplate>& f) {
        f.Field("Template", &PoolTemplate::Template)
            .Field("Path", &PoolTemplate::Path)
            .Field("Name", &PoolTemplate::Name)
            .Field("Preload", &PoolTemplate::Preload);
    }
};

}  // namespace engine
