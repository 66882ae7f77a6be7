/*
 * Builds small meshes whose texture coordinates follow from simple formulas, so that tests can
 * work out the expected uv of a hit by themselves. One table of face axes drives the cube: its
 * vertices, its uvs and the two lookup functions read the same rows, so they agree as long as the
 * table's order is the only order. Each builder returns a newly made mesh, which a test may edit
 * without touching another's.
 */
#include "tests/engine/physics/TestMeshes.h"

#include <cmath>

namespace physics_test {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// Counterclockwise seen from +z, so a ray travelling along +z meets the back of this winding.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->SetName("quad");
    m->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    m->SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetIndices({0, 1, 2, 0, 2, 3});
    return m;
}

namespace {

struct Face {
    Vec3 normal, s, t;  // point = normal / 2 + (s_coord - 1/2) s + (t_coord - 1/2) t
};
// The row number is the face number and the face's slot in the texture. In each row s x t is minus
// the normal, so the six faces wind alike; a changed axis must keep that.
const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

}  // namespace

// The face must be 0 to 5; it is not checked.
Vec3 CubeNormal(int face) {
    return kFaces[face].normal;
}

// The dot products drop the part of p along the normal. For face 2 and p = (0.1, 0.5, 0.2), s =
// 0.6 and t = 0.7, so uv = (2.6 / 6, 0.7).
Vec2 CubeUv(int face, const Vec3& p) {
    const Face& f = kFaces[face];
    const float s = glm::dot(p, f.s) + 0.5f, t = glm::dot(p, f.t) + 0.5f;
    return {(static_cast<float>(face) + s) / 6.0f, t};
}

std::shared_ptr<Mesh> AtlasCube() {
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;
    for (int f = 0; f < 6; ++f) {
        const Face& face = kFaces[f];
        // Faces share no vertices, 24 in all, because a cube corner needs a different uv on each
        // face it belongs to.
        const auto base = static_cast<std::uint32_t>(v.size());
        for (const Vec2 st : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            v.push_back(face.normal * 0.5f + (st.x - 0.5f) * face.s + (st.y - 0.5f) * face.t);
            uv.push_back({(static_cast<float>(f) + st.x) / 6.0f, st.y});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetName("cube");
    m->SetVertices(std::move(v));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx));
    return m;
}

std::shared_ptr<Mesh> Torus(int around, int tube) {
    constexpr float kTau = 6.2831853f;
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    // Both loops include their end, so the seam's points are stored twice, once with coordinate 0
    // and once with 1. Shared points would run the texture backwards across the last quad.
    for (int i = 0; i <= around; ++i)
        for (int j = 0; j <= tube; ++j) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(around);
            const float b = kTau * static_cast<float>(j) / static_cast<float>(tube);
            const float r = 1.0f + 0.3f * std::cos(b);
            v.push_back({r * std::cos(a), 0.3f * std::sin(b), r * std::sin(a)});
            uv.push_back({static_cast<float>(i) / static_cast<float>(around),
                          static_cast<float>(j) / static_cast<float>(tube)});
        }
    std::vector<std::uint32_t> idx;
    const auto row = static_cast<std::uint32_t>(tube + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(tube); ++j) {
            // b is the same tube point one ring further. With tube = 12 a row has 13 points, so i
            // = 1, j = 2 gives a = 15, b = 28 and the triangles (15, 28, 16) and (16, 28, 29).
            const std::uint32_t a = i * row + j, b = a + row;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto m = std::make_shared<Mesh>();
    m->SetName("torus");
    m->SetVertices(std::move(v));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx));
    return m;
}

}  // namespace physics_test
