#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/ShaderSources.h"

namespace engine {

struct NavMeshTriangulation;

// Draws a navigation mesh over the scene for the debug overlay: its triangles tinted, their
// edges as lines, lifted a little so the floor does not hide them (needs a current GL context).
class NavMeshOverlay {
public:
    NavMeshOverlay() = default;
    ~NavMeshOverlay();
    NavMeshOverlay(const NavMeshOverlay&) = delete;
    NavMeshOverlay& operator=(const NavMeshOverlay&) = delete;

    bool Init(ShaderApi api, std::string& error);
    void Shutdown();
    // Draws into the current framebuffer, depth-tested against what the scene drew.
    void Draw(const NavMeshTriangulation& mesh, const Matrix4x4& viewProjection, int width, int height);

private:
    GlProgram _flat;
    unsigned _vao = 0, _vbo = 0;
};

}  // namespace engine
