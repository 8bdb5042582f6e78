#pragma once
#include <cstddef>

#include "engine/render/PrimitiveMesh.h"

namespace engine {

// One primitive mesh in GPU buffers (needs a current GL context).
class GlMesh {
public:
    static constexpr int InstanceFloats = 20;  // model matrix (16), colour (4)

    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // `instances` is the buffer the per-instance attributes read until DrawInstances points them
    // elsewhere (it must hold at least one instance).
    void Upload(const PrimitiveMesh& mesh, unsigned instances);
    void Release();
    void Bind() const;
    void Draw() const;  // after Bind
    // Points the per-instance attributes (model matrix, colour) at `buffer` from `offsetBytes`
    // and draws `count` instances (after Bind).
    void DrawInstances(unsigned buffer, size_t offsetBytes, int count) const;
    bool TwoSided() const { return _twoSided; }

private:
    static void PointInstances(unsigned buffer, size_t offsetBytes);
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _indexCount = 0;
    bool _twoSided = false;
};

}  // namespace engine
