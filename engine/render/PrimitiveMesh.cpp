#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// As few triangles as keep the outlines round at the sizes figures are seen at: a software
// rasteriser pays for every one. Segment counts are multiples of four and ring counts even, so
// vertices lie on the axes and the meshes fill their bounds.
constexpr int SphereSegments = 20;
constexpr int SphereRings = 14;
constexpr int CapsuleSegments = 16;
constexpr int CapsuleRingsPerCap = 6;
constexpr int CylinderSegments = 20;
constexpr int BeadSegments = 8;  // rows and columns through the axes, so it fills its bounds
constexpr int BeadRings = 6;

Vector3 Unit(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector3{0, 1, 0};
}

}  // namespace

uint16_t PrimitiveMesh::Add(const Vector3& p, const Vector3& n, const Vector3& outline) {
    Vertices.push_back({p, n, outline});
    return static_cast<uint16_t>(Vertices.size() - 1);
}

// Rows of vertices on a surface of revolution (each row `segments + 1` long, the seam doubled)
// joined into quads; windings are made to face along the normals, degenerate ones at poles dropped.
static void JoinRows(PrimitiveMesh& m, uint16_t first, int rows, int segments) {
    auto outward = [&m](uint16_t a, uint16_t b, uint16_t c) {
        const auto& va = m.Vertices[a];
        const auto& vb = m.Vertices[b];
        const auto& vc = m.Vertices[c];
        Vector3 face = glm::cross(vb.Position - va.Position, vc.Position - va.Position);
        if (glm::length(face) < 1e-9f) return;
        if (glm::dot(face, va.Normal + vb.Normal + vc.Normal) < 0) std::swap(b, c);
        m.Indices.insert(m.Indices.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            auto i0 = static_cast<uint16_t>(first + r * (segments + 1) + s);
            auto i1 = static_cast<uint16_t>(i0 + 1);
            auto i2 = static_cast<uint16_t>(i0 + segments + 1);
            auto i3 = static_cast<uint16_t>(i2 + 1);
            outward(i0, i2, i1);
            outward(i1, i2, i3);
        }
}

PrimitiveMesh PrimitiveMesh::MakeCube() {
    PrimitiveMesh m;
    // Each face: its normal and two in-plane axes.
    const std::array<std::array<Vector3, 3>, 6> faces{{
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{{0, -1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
    }};
    for (const auto& [n, u, v] : faces) {
        uint16_t base = static_cast<uint16_t>(m.Vertices.size());
        for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            Vector3 p = (n + u * su + v * sv) * 0.5f;
            m.Add(p, n, Unit(p));
        }
        // Orient both triangles of the face outward.
        Vector3 face = glm::cross(u, v);
        bool ccw = glm::dot(face, n) > 0;
        if (ccw) {
            m.Triangle(base, base + 1, base + 2);
            m.Triangle(base, base + 2, base + 3);
        } else {
            m.Triangle(base, base + 2, base + 1);
            m.Triangle(base, base + 3, base + 2);
        }
    }
    return m;
}

PrimitiveMesh PrimitiveMesh::MakeSphere(int segments, int rings) {
    PrimitiveMesh m;
    for (int r = 0; r <= rings; ++r) {
        float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.Add(n * 0.5f, n, n);
        }
    }
    JoinRows(m, 0, rings + 1, segments);
    return m;
}

PrimitiveMesh PrimitiveMesh::MakeCapsule(int segments, int ringsPerCap) {
    PrimitiveMesh m;
    // Top cap from the pole down to its equator, then the bottom cap from its equator down;
    // the band between the two equators is the straight part.
    int rows = 0;
    for (int half = 0; half < 2; ++half) {
        float offset = half == 0 ? 0.5f : -0.5f;
        for (int r = 0; r <= ringsPerCap; ++r) {
            float theta = Mathf::PI * 0.5f * (static_cast<float>(r) / static_cast<float>(ringsPerCap) + half);
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                m.Add(n * 0.5f + Vector3{0, offset, 0}, n, n);
            }
            ++rows;
        }
    }
    JoinRows(m, 0, rows, segments);
    return m;
}

PrimitiveMesh PrimitiveMesh::MakeCylinder(int segments) {
    PrimitiveMesh m;
    auto ring = [&](float y, bool side) {
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 radial{std::cos(phi), 0, std::sin(phi)};
            Vector3 up{0, y > 0 ? 1.f : -1.f, 0};
            m.Add(radial * 0.5f + Vector3{0, y, 0}, side ? radial : up, Unit(radial + up));
        }
    };
    ring(1.f, true);
    ring(-1.f, true);
    JoinRows(m, 0, 2, segments);
    for (float y : {1.f, -1.f}) {
        Vector3 up{0, y, 0};
        uint16_t centre = m.Add({0, y, 0}, up, up);
        uint16_t first = static_cast<uint16_t>(m.Vertices.size());
        ring(y, false);
        for (int s = 0; s < segments; ++s) {
            auto a = static_cast<uint16_t>(first + s);
            auto b = static_cast<uint16_t>(a + 1);
            Vector3 face = glm::cross(m.Vertices[a].Position - m.Vertices[centre].Position,
                                      m.Vertices[b].Position - m.Vertices[centre].Position);
            if (glm::dot(face, up) > 0)
                m.Triangle(centre, a, b);
            else
                m.Triangle(centre, b, a);
        }
    }
    return m;
}

PrimitiveMesh PrimitiveMesh::MakePlane() {
    PrimitiveMesh m;
    m.TwoSided = true;
    Vector3 up{0, 1, 0};
    for (auto [x, z] : {std::pair{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}})
        m.Add({x, 0, z}, up, Unit({x, 0, z}));
    // (-x,-z) -> (-x,+z) -> (+x,+z) is counter-clockwise seen from above.
    m.Triangle(0, 1, 2);
    m.Triangle(0, 2, 3);
    return m;
}

PrimitiveMesh PrimitiveMesh::MakeQuad() {
    PrimitiveMesh m;
    m.TwoSided = true;
    Vector3 back{0, 0, -1};
    for (auto [x, y] : {std::pair{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}})
        m.Add({x, y, 0}, back, Unit({x, y, 0}));
    // (-x,-y) -> (-x,+y) -> (+x,+y) is counter-clockwise seen from -Z.
    m.Triangle(0, 1, 2);
    m.Triangle(0, 2, 3);
    return m;
}

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveType type) {
    static const std::array<PrimitiveMesh, PrimitiveTypeCount> meshes{
        MakeCube(),
        MakeSphere(SphereSegments, SphereRings),
        MakeCapsule(CapsuleSegments, CapsuleRingsPerCap),
        MakeCylinder(CylinderSegments),
        MakePlane(),
        MakeQuad(),
        MakeSphere(BeadSegments, BeadRings),
    };
    return meshes[IsValidPrimitive(type) ? static_cast<int>(type) : 0];
}

Bounds PrimitiveMesh::UnitBounds(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return {{-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}};
        case PrimitiveType::Plane:
            return {{-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}};
        case PrimitiveType::Quad:
            return {{-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}};
        default:
            return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    }
}

}  // namespace engine
