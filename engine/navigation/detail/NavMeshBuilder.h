#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

// Recast pipeline: triangle soup in, one Detour tile out (a solo mesh: the levels are small).
// Every polygon gets navigation area 0 ("Walkable") and flag 1 << 0.
class NavMeshBuilder {
public:
    // False with `error` set when the input is malformed or Recast fails; `tileData` is then empty.
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const NavMeshBuildSettings& settings, std::vector<unsigned char>& tileData, std::string& error);
};

}  // namespace engine
