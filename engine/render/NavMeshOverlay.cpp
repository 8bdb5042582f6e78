/*
 * Draws a navigation mesh as a see-through fill with darker edges over the scene. Init builds the
 * flat shader and one vertex buffer; Draw refills that buffer on each call and draws it in two
 * passes, first triangles, then lines. Before Init, after Shutdown or with an empty mesh, Draw
 * does nothing.
 */
#include "engine/render/NavMeshOverlay.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/navigation/NavMeshTriangulation.h"

namespace engine {
namespace {
// Added to each vertex's y, so the overlay does not share its depth with a floor at the same
// height.
constexpr float Lift = 0.04f;
const Vector4 FillColor{0.1f, 0.75f, 1.f, 0.25f};
const Vector4 EdgeColor{0.05f, 0.3f, 0.55f, 0.9f};
}  // namespace

NavMeshOverlay::~NavMeshOverlay() { Shutdown(); }

bool NavMeshOverlay::Init(ShaderApi api, std::string& error) {
    Shutdown();
    if (!_flat.Build(api, ShaderSources::Flat(), error)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer and layout, so Draw only has to upload new data.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindVertexArray(0);
    return true;
}

void NavMeshOverlay::Shutdown() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    // Zeroed names make a second Shutdown harmless and stop Draw early.
    _vbo = _vao = 0;
    _flat.Release();
}

void NavMeshOverlay::Draw(const NavMeshTriangulation& mesh, const Matrix4x4& viewProjection, int width,
                          int height) {
    if (!_vao || mesh.Indices.empty()) return;
    // Triangles, then each triangle's three edges as line pairs, in one buffer.
    std::vector<Vector3> points;
    // Each index yields one triangle point and two line points: 6 indices make 6 + 12 = 18 points.
    points.reserve(mesh.Indices.size() * 3);
    for (int i : mesh.Indices) points.push_back(mesh.Vertices[i] + Vector3{0, Lift, 0});
    const size_t triangles = points.size();
    for (size_t t = 0; t + 2 < triangles; t += 3)
        for (int e = 0; e < 3; ++e) {
            points.push_back(points[t + e]);
            // The modulo closes the loop: the edges run 0-1, 1-2, 2-0.
            points.push_back(points[t + (e + 1) % 3]);
        }
    glViewport(0, 0, width, height);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector3)), points.data(),
                 GL_STREAM_DRAW);
    _flat.Use();
    _flat.Set("uViewProj", viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Scene geometry in front still hides the overlay, but the fill leaves no depth that could
    // reject the edges drawn over it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha factors zero and one leave the framebuffer's own alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    _flat.Set("uColor", FillColor);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles));
    _flat.Set("uColor", EdgeColor);
    glDrawArrays(GL_LINES, static_cast<GLint>(triangles), static_cast<GLsizei>(points.size() - triangles));
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Depth writes must come back on, since clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
