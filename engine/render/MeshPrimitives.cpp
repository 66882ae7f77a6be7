/*
 * Generates a cube, a quad and a sphere by filling a Builder with vertices, normals, texture
 * coordinates and indices, which Build then moves into a Mesh. The cube and quad are made of
 * square faces, while the sphere is a grid of rings. Triangles wind clockwise seen from outside,
 * or from the quad's front.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    // A square face of half-size `h` whose front looks along `normal`; clockwise seen from the front.
    void Face(const Vec3& normal, const Vec3& up, float h) {
        // For normal (0, 0, -1) and up (0, 1, 0) this gives (1, 0, 0), the viewer's right when
        // facing the front.
        const Vec3 right = glm::cross(up, -normal);
        const Vec3 c = normal * h;
        const auto base = static_cast<std::uint32_t>(v.size());
        const Vec3 corners[4] = {c - (right + up) * h, c + (up - right) * h, c + (right + up) * h,
                                 c + (right - up) * h};
        const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            v.push_back(corners[i]);
            n.push_back(normal);
            uv.push_back(uvs[i]);
        }
        // Two triangles share the diagonal from corner 0 to 2; a second face, with base 4, adds 4,
        // 5, 6, 4, 6, 7.
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
    }

    // Empties the builder, so call it once. Vertices go first because the other setters check
    // against their count.
    Mesh Build(const char* name) {
        Mesh m;
        m.SetName(name);
        m.SetVertices(std::move(v));
        m.SetNormals(std::move(n));
        m.SetUvs(std::move(uv));
        m.SetIndices(std::move(idx));
        return m;
    }
};

}  // namespace

Mesh MakeCube(float size) {
    Builder b;
    const float h = size * 0.5f;
    b.Face({0, 0, -1}, {0, 1, 0}, h);
    b.Face({0, 0, 1}, {0, 1, 0}, h);
    b.Face({1, 0, 0}, {0, 1, 0}, h);
    b.Face({-1, 0, 0}, {0, 1, 0}, h);
    // Up must not be parallel to the normal, or the cross product is zero and the face collapses.
    b.Face({0, 1, 0}, {0, 0, 1}, h);
    b.Face({0, -1, 0}, {0, 0, -1}, h);
    return b.Build("Cube");
}

Mesh MakeQuad(float size) {
    Builder b;
    b.Face({0, 0, -1}, {0, 1, 0}, size * 0.5f);
    // Face puts the square half a size in front of the origin, so it is moved back to z = 0.
    for (Vec3& p : b.v) p.z = 0.0f;
    return b.Build("Quad");
}

Mesh MakeSphere(float radius, int slices, int stacks) {
    Builder b;
    for (int i = 0; i <= stacks; ++i) {
        const float theta = 3.14159265f * static_cast<float>(i) / static_cast<float>(stacks);
        // The last column repeats the first one's position with u = 1, so the texture closes
        // without running backwards.
        for (int j = 0; j <= slices; ++j) {
            const float phi = 6.2831853f * static_cast<float>(j) / static_cast<float>(slices);
            const Vec3 dir(std::sin(theta) * std::cos(phi), -std::cos(theta),
                           std::sin(theta) * std::sin(phi));
            b.v.push_back(dir * radius);
            b.n.push_back(dir);
            b.uv.emplace_back(static_cast<float>(j) / static_cast<float>(slices),
                              static_cast<float>(i) / static_cast<float>(stacks));
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // With 24 slices a row has 25 vertices, so i = 1, j = 2 gives a = 27 and c = 52, one
            // ring up.
            const std::uint32_t a = i * row + j, c = a + row;
            for (std::uint32_t k : {a, c, c + 1, a, c + 1, a + 1}) b.idx.push_back(k);
        }
    }
    // Keep the clockwise-front rule whatever the parametrisation's handedness.
    for (std::size_t t = 0; t + 2 < b.idx.size(); t += 3) {
        const Vec3 &p0 = b.v[b.idx[t]], &p1 = b.v[b.idx[t + 1]], &p2 = b.v[b.idx[t + 2]];
        // The corner sum points outwards from the centre, so a negative dot product means the
        // triangle faces inwards.
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), p0 + p1 + p2) < 0.0f)
            std::swap(b.idx[t + 1], b.idx[t + 2]);
    }
    return b.Build("Sphere");
}

}  // namespace engine
