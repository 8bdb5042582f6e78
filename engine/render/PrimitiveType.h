#pragma once
#include <cstdint>

namespace engine {

// The built-in meshes. Scene files store the number.
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y (matches CapsuleCollider's defaults)
//   Cylinder  diameter 1, height 2 along Y
//   Plane     1 x 1 in XZ, facing +Y, two-sided
//   Quad      1 x 1 in XY, facing -Z, two-sided
//   Bead      diameter 1, a sphere of few triangles for small parts (eyes, hands, knobs)
enum class PrimitiveType : int32_t { Cube = 0,
                                     Sphere = 1,
                                     Capsule = 2,
                                     Cylinder = 3,
                                     Plane = 4,
                                     Quad = 5,
                                     Bead = 6 };

inline constexpr int PrimitiveTypeCount = 7;

inline bool IsValidPrimitive(PrimitiveType p) {
    return static_cast<int32_t>(p) >= 0 && static_cast<int32_t>(p) < PrimitiveTypeCount;
}

}  // namespace engine
