#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/detail/Bounds.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

struct MeshVertex {
    Vector3 Position;
    Vector3 Normal;
    // Direction the outline grows along: smooth across hard edges, so outlines have no gaps.
    Vector3 OutlineDirection;
};

// The built-in unit meshes, generated once on the CPU (no GL here). Triangles wind
// counter-clockwise seen from outside.
class PrimitiveMesh {
public:
    std::vector<MeshVertex> Vertices;
    std::vector<uint16_t> Indices;
    bool TwoSided = false;

    static const PrimitiveMesh& Get(PrimitiveType type);
    static Bounds UnitBounds(PrimitiveType type);

    static PrimitiveMesh MakeCube();
    static PrimitiveMesh MakeSphere(int segments, int rings);
    static PrimitiveMesh MakeCapsule(int segments, int ringsPerCap);
    static PrimitiveMesh MakeCylinder(int segments);
    static PrimitiveMesh MakePlane();
    static PrimitiveMesh MakeQuad();

private:
    uint16_t Add(const Vector3& p, const Vector3& n, const Vector3& outline);
    void Triangle(uint16_t a, uint16_t b, uint16_t c) { Indices.insert(Indices.end(), {a, b, c}); }
};

}  // namespace engine
