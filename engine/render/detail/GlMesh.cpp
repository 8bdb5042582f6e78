/*
 * Keeps one mesh as a vertex array with its vertex and index buffers. Upload rebuilds all three
 * and records the attribute layout; Bind must then come before Draw or DrawInstances.
 * DrawInstances re-aims the instance attributes of the bound vertex array before it draws, so one
 * mesh can serve many batches out of a shared buffer.
 */
#include "engine/render/detail/GlMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

GlMesh::~GlMesh() { Release(); }

void GlMesh::Upload(const PrimitiveMesh& mesh, unsigned instances) {
    Release();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while _vao is bound; the draw
    // calls then need no index buffer bound by hand.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint16_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, OutlineDirection)));
    // Slots 3 to 6 take the matrix columns and 7 the colour; divisor 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint slot = 3; slot <= 7; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    // Programs that read no instance data still draw with these arrays enabled: keep them valid.
    glBindVertexArray(_vao);
    PointInstances(instances, 0);
    glBindVertexArray(0);
    _indexCount = static_cast<int>(mesh.Indices.size());
    _twoSided = mesh.TwoSided;
}

void GlMesh::Release() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    // Zeroed names let a second Release, as from the destructor, skip the deletes.
    _vao = _vbo = _ibo = 0;
    _indexCount = 0;
}

void GlMesh::Bind() const { glBindVertexArray(_vao); }
void GlMesh::Draw() const { glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr); }

void GlMesh::PointInstances(unsigned buffer, size_t offsetBytes) {
    // Instance layout: 16 floats of model matrix (column by column), then 4 of colour.
    const GLsizei stride = InstanceFloats * sizeof(float);
    // glVertexAttribPointer captures the buffer bound here. At 20 floats an instance takes 80
    // bytes, so a batch starting at instance 10 passes offset 800 and finds its first colour at
    // 864.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetBytes + column * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetBytes + 16 * sizeof(float)));
}

void GlMesh::DrawInstances(unsigned buffer, size_t offsetBytes, int count) const {
    PointInstances(buffer, offsetBytes);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace engine
