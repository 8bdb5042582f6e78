/*
 * Checks mesh data for the listed primitive shapes and the box a Bounds gives when transformed.
 * One parameterised test fetches each shape's mesh and its unit bounds and compares extents,
 * normals and winding. Separate tests cover the two-sided flag and a rotated, scaled and moved
 * box.
 */
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveType> {};

// Culling keeps only triangles that wind counter-clockwise from outside; a mesh that winds the
// other way disappears on screen, so every triangle is checked against its vertex normals.
TEST_P(PrimitiveMeshTest, ClosedInsideItsBoundsWithOutwardTriangles) {
    PrimitiveType type = GetParam();
    const PrimitiveMesh& mesh = PrimitiveMesh::Get(type);
    Bounds bounds = PrimitiveMesh::UnitBounds(type);
    ASSERT_FALSE(mesh.Vertices.empty());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);

    // The start values are inverted and far outside a unit-sized mesh, so the first vertex
    // replaces both corners on each axis.
    Vector3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : mesh.Vertices) {
        lo = glm::min(lo, v.Position);
        hi = glm::max(hi, v.Position);
        EXPECT_NEAR(glm::length(v.Normal), 1.f, 1e-4f);
        EXPECT_NEAR(glm::length(v.OutlineDirection), 1.f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], bounds.Min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], bounds.Max[axis], 1e-4f) << "axis " << axis;
    }
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
        const auto& a = mesh.Vertices[mesh.Indices[i]];
        const auto& b = mesh.Vertices[mesh.Indices[i + 1]];
        const auto& c = mesh.Vertices[mesh.Indices[i + 2]];
        // The cross product follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
        // the side from which they run counter-clockwise. Its length is twice the area, so zero
        // means a collapsed triangle.
        Vector3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        // Only the sign matters, so the summed normals need no scaling; positive means the face
        // points within 90 degrees of them.
        EXPECT_GT(glm::dot(face, a.Normal + b.Normal + c.Normal), 0.f) << "triangle " << i / 3 << " faces inward";
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad,
                                           PrimitiveType::Bead));

TEST(PrimitiveMesh, FlatMeshesAreTwoSidedAndSolidsAreNot) {
    EXPECT_TRUE(PrimitiveMesh::Get(PrimitiveType::Plane).TwoSided);
    EXPECT_TRUE(PrimitiveMesh::Get(PrimitiveType::Quad).TwoSided);
    EXPECT_FALSE(PrimitiveMesh::Get(PrimitiveType::Cube).TwoSided);
    EXPECT_FALSE(PrimitiveMesh::Get(PrimitiveType::Capsule).TwoSided);
}

TEST(Bounds, TransformedByRotationScaleAndMove) {
    Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    Matrix4x4 m = glm::translate(Matrix4x4(1.f), Vector3{3, 0, 0}) * glm::toMat4(Quat::Euler({0, 45, 0})) *
                  glm::scale(Matrix4x4(1.f), Vector3{2, 1, 2});
    // The rightmost factor acts first: scale, then turn, then move. The corner (0.5, 0.5) in x and
    // z grows to (1, 1), lands sqrt(2) from the centre on an axis, and x then runs from about
    // 1.586 to 4.414.
    Bounds b = unit.Transformed(m);
    float half = std::sqrt(2.f);  // a 2 x 2 square turned by 45 degrees
    EXPECT_NEAR(b.Min.x, 3 - half, 1e-4f);
    EXPECT_NEAR(b.Max.x, 3 + half, 1e-4f);
    EXPECT_NEAR(b.Min.y, -0.5f, 1e-4f);
    EXPECT_NEAR(b.Max.z, half, 1e-4f);
}

}  // namespace
