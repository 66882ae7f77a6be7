// The ray tree against every triangle asked on its own: for rays of every kind, on meshes of every
// shape, the tree finds exactly the distance that the nearest triangle reports, or nothing when none is
// hit. Boxes that lost a ray (along a flat mesh's plane, through a corner, along an axis) show here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/RayTree.h"
#include "tests/engine/physics/TestMeshes.h"

namespace physics_test {
namespace {

using engine::RayTree;
using engine::Vec3;

struct TreeMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t real = 0;  // triangles [0, real) have an area; any after them have none

    Vec3 Corner(std::size_t t, int k) const { return vertices[indices[t * 3 + static_cast<std::size_t>(k)]]; }
    void Add(const Vec3& a, const Vec3& b, const Vec3& c) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
};

TreeMesh FromMesh(const engine::Mesh& m) {
    return {m.Vertices(), m.Indices(), m.TriangleCount()};
}

// n x n squares over [-1, 1] in the plane y = 0, each two triangles; `height` raises grid point (i, j).
template <class Height>
TreeMesh Grid(int n, Height height) {
    TreeMesh m;
    const auto at = [&](int i, int j) {
        const float x = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n),
                    z = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(n);
        return Vec3(x, height(i, j), z);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            m.Add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            m.Add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    m.real = m.indices.size() / 3;
    return m;
}

TreeMesh FlatGrid() {
    return Grid(12, [](int, int) { return 0.0f; });
}

// Flat ground with spikes of height 1 at every third grid point: the spikes' tips touch the top of the
// mesh's box, and a ray along that plane meets them right at their corners.
TreeMesh Spikes() {
    return Grid(9, [](int i, int j) { return i % 3 == 1 && j % 3 == 1 ? 1.0f : 0.0f; });
}

// The flat grid and, after it, triangles without area: a corner twice (each way round), three corners
// on one line (along an axis and slanted), all three corners in one point.
TreeMesh GridWithDegenerates() {
    TreeMesh m = FlatGrid();
    const Vec3 p(0.25f, 0.0f, -0.5f), q(0.75f, 0.0f, 0.5f);
    m.Add(p, p, q);
    m.Add(p, q, q);
    m.Add(q, p, q);
    m.Add({-1, 0, 0}, {0, 0, 0}, {1, 0, 0});
    m.Add({-0.5f, -0.5f, -0.5f}, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    m.Add({0, 1, 0}, {0.25f, 0.5f, 0.25f}, {0.5f, 0, 0.5f});
    m.Add(q, q, q);
    return m;
}

// The flat grid shrunk to 2 cm across and taken far from the origin, where its coordinates have few
// float steps to spare.
TreeMesh FarSmallGrid() {
    TreeMesh m = FlatGrid();
    for (Vec3& v : m.vertices) v = v * 0.01f + Vec3(3000.0f, -2000.0f, 1000.0f);
    return m;
}

struct TreeRay {
    Vec3 origin, direction;
    float maxT;
    const char* kind;
};

// Rays of every kind around and inside a mesh's box [lo, hi].
std::vector<TreeRay> RaysAround(const TreeMesh& m, std::mt19937& rng) {
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& v : m.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const Vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    const float radius = glm::length(size) * 0.5f + 0.1f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), sym(-1.0f, 1.0f);
    const auto onSphere = [&] {
        Vec3 v;
        do v = Vec3(sym(rng), sym(rng), sym(rng));
        while (glm::length(v) < 0.1f || glm::length(v) > 1.0f);
        return centre + glm::normalize(v) * (2.0f * radius);
    };
    const auto inBox = [&](float grow) {
        return centre + Vec3(sym(rng), sym(rng), sym(rng)) * (size * 0.5f + grow);
    };
    const auto vertex = [&] {
        return m.vertices[std::uniform_int_distribution<std::size_t>(0, m.vertices.size() - 1)(rng)];
    };
    std::vector<TreeRay> rays;
    for (int i = 0; i < 1500; ++i) {
        const Vec3 from = onSphere();
        rays.push_back({from, inBox(0.0f) - from, 2.0f, "from around the mesh"});
    }
    for (int i = 0; i < 500; ++i) {
        const Vec3 from = onSphere();
        rays.push_back({from, vertex() - from, 1.5f, "through a corner"});
    }
    for (int i = 0; i < 600; ++i) {
        // Straight along an axis (zero in the other two), half of them through a vertex.
        const int axis = i % 3;
        Vec3 from = i % 2 == 0 ? vertex() : inBox(0.1f), d(0.0f);
        from[axis] = centre[axis] - 2.0f * radius;
        d[axis] = i % 6 < 3 ? 1.0f : -1.0f;
        if (d[axis] < 0.0f) from[axis] = centre[axis] + 2.0f * radius;
        rays.push_back({from, d, 4.0f * radius, "along an axis"});
    }
    for (int i = 0; i < 900; ++i) {
        // In the plane of one of the box's faces, with no motion out of it: aimed at a vertex in that
        // face, or at one anywhere, or not aimed at all.
        const int axis = i % 3;
        std::vector<Vec3> onFace;
        for (const Vec3& v : m.vertices)
            if (v[axis] == (i % 2 == 0 ? lo[axis] : hi[axis])) onFace.push_back(v);
        const Vec3 target = i % 9 < 6 ? onFace[static_cast<std::size_t>(i) % onFace.size()] : vertex();
        Vec3 from = inBox(0.2f);
        from[axis] = target[axis];
        from -= (target - from) * 2.0f;
        const Vec3 d = i % 9 == 8 ? Vec3(sym(rng), sym(rng), sym(rng)) * Vec3(axis != 0, axis != 1, axis != 2)
                                  : target - from;
        rays.push_back({from, d, 2.0f, "in a bounding plane"});
    }
    for (int i = 0; i < 500; ++i)
        rays.push_back({inBox(0.05f), Vec3(sym(rng), sym(rng), sym(rng)), 0.3f * unit(rng), "short"});
    for (int i = 0; i < 500; ++i)
        rays.push_back({inBox(0.0f), Vec3(sym(rng), sym(rng), sym(rng)), 4.0f * radius, "from inside"});
    for (int i = 0; i < 300; ++i) {
        // Directions of very different lengths, with the reach scaled to match.
        const float scale = i % 2 == 0 ? 1e-3f : 1e3f;
        const Vec3 from = onSphere();
        rays.push_back({from, (inBox(0.0f) - from) * scale, 2.0f / scale, "scaled"});
    }
    return rays;
}

// The nearest distance at which one of the triangles with an area reports a hit.
std::optional<float> NearestOfEveryTriangle(const TreeMesh& m, const TreeRay& r) {
    std::optional<float> nearest;
    for (std::size_t t = 0; t < m.real; ++t) {
        float d = 0.0f;
        if (!RayTree::HitsTriangle(m.Corner(t, 0), m.Corner(t, 1), m.Corner(t, 2), r.origin, r.direction,
                                   r.maxT, d))
            continue;
        if (!nearest || d < *nearest) nearest = d;
    }
    return nearest;
}

struct TreeMeshCase {
    const char* what;
    TreeMesh mesh;
};

TEST(RayTree, FindsWhatEveryTriangleWouldTell) {
    const TreeMeshCase cases[] = {
        {"a ring", FromMesh(*Torus(32, 16))},
        {"a flat grid", FlatGrid()},
        {"spikes on flat ground", Spikes()},
        {"a grid with triangles without area", GridWithDegenerates()},
        {"a small grid far away", FarSmallGrid()},
    };
    std::mt19937 rng(17);
    for (const TreeMeshCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeMesh& m = c.mesh;
        const RayTree tree(m.vertices, m.indices);
        EXPECT_EQ(tree.TriangleCount(), m.real);
        std::array<int, 2> seen{};  // rays that miss, rays that hit
        const auto rays = RaysAround(m, rng);
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const TreeRay& r = rays[i];
            SCOPED_TRACE(std::string(r.kind) + ", ray " + std::to_string(i));
            const auto want = NearestOfEveryTriangle(m, r);
            RayTree::Hit hit;
            ASSERT_EQ(tree.Raycast(r.origin, r.direction, r.maxT, hit), want.has_value());
            ++seen[want ? 1 : 0];
            if (!want) continue;
            ASSERT_EQ(hit.distance, *want);
            // The triangle it names is one that hits there.
            ASSERT_LT(hit.triangle, m.real);
            float d = 0.0f;
            ASSERT_TRUE(RayTree::HitsTriangle(m.Corner(hit.triangle, 0), m.Corner(hit.triangle, 1),
                                              m.Corner(hit.triangle, 2), r.origin, r.direction, r.maxT, d));
            ASSERT_EQ(d, hit.distance);
        }
        EXPECT_GT(seen[1], 500);  // the rays do meet the mesh ...
        EXPECT_GT(seen[0], 500);  // ... and do pass it by
    }
}

TEST(RayTree, ARayAlongAnEdgeTwoTrianglesShareFindsOne) {
    // The flat grid's diagonals and grid lines, straight down onto them.
    const TreeMesh m = FlatGrid();
    const RayTree tree(m.vertices, m.indices);
    for (const Vec3& at : {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.0f, 0.5f), Vec3(1.0f / 6.0f, 0.0f, 0.3f),
                           Vec3(-0.25f, 0.0f, -0.25f)}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.z));
        RayTree::Hit hit;
        ASSERT_TRUE(tree.Raycast(at + Vec3(0, 2, 0), {0, -1, 0}, 5.0f, hit));
        EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    }
}

TEST(RayTree, AnEmptyTreeOrABadRayHitsNothing) {
    const TreeMesh grid = FlatGrid();
    const RayTree full(grid.vertices, grid.indices);
    TreeMesh flat;  // only triangles without area
    flat.Add({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    flat.Add({0, 0, 0}, {0, 0, 0}, {0, 0, 1});
    const RayTree empty({}, {}), noArea(flat.vertices, flat.indices);
    const std::vector<std::uint32_t> outOfRange = {0, 1, 7};
    const RayTree badIndex(flat.vertices, outOfRange);
    EXPECT_EQ(empty.NodeCount(), 0u);
    EXPECT_EQ(noArea.TriangleCount(), 0u);
    EXPECT_EQ(badIndex.TriangleCount(), 0u);

    constexpr float kInf = std::numeric_limits<float>::infinity(),
                    kNaN = std::numeric_limits<float>::quiet_NaN();
    struct BadCase {
        const char* what;
        const RayTree& tree;
        Vec3 origin, direction;
        float maxT;
    };
    const BadCase cases[] = {
        {"an empty tree", empty, {0, 1, 0}, {0, -1, 0}, 10.0f},
        {"only triangles without area", noArea, {0.5f, 1, 0}, {0, -1, 0}, 10.0f},
        {"a negative reach", full, {0, 1, 0}, {0, -1, 0}, -1.0f},
        {"a reach that is not a number", full, {0, 1, 0}, {0, -1, 0}, kNaN},
        {"an origin that is not a number", full, {kNaN, 1, 0}, {0, -1, 0}, 10.0f},
        {"an infinite origin", full, {0, kInf, 0}, {0, -1, 0}, 10.0f},
        {"an infinite direction", full, {0, 1, 0}, {0, -kInf, 0}, 10.0f},
        {"a zero direction", full, {0, 1, 0}, {0, 0, 0}, 10.0f},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        RayTree::Hit hit{7, 3.0f};
        EXPECT_FALSE(c.tree.Raycast(c.origin, c.direction, c.maxT, hit));
        EXPECT_EQ(hit.triangle, 7u);  // untouched
        EXPECT_EQ(hit.distance, 3.0f);
    }
    RayTree::Hit hit;
    ASSERT_TRUE(full.Raycast({0.1f, 1, 0.1f}, {0, -1, 0}, kInf, hit));  // an unlimited ray is fine
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}

}  // namespace
}  // namespace physics_test
