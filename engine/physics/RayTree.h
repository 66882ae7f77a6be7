#pragma once
// A bounding-volume tree over one mesh's triangles, for ray casts only (Bullet's own tree keeps serving
// the collisions). Each node holds the boxes of up to four children side by side, so that one ray meets
// all four at once; leaves hold up to four triangles, which are tested together too. A cast walks the
// nearest box first and skips every box that begins beyond the best hit so far.
//
// Boxes are a little larger than their triangles (the edge slack of the triangle test, and a few float
// steps more), and the box test errs on the side of a hit, so no ray that the triangle test would accept
// is turned away by a box: not one along a flat mesh's bounding plane, nor one through a box's corner.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RayTree {
public:
    // Builds the tree over the triangles `indices` (three per triangle; a trailing partial one is
    // ignored) of `vertices`, in O(n log n) of the triangle count; copies what it needs, so the inputs may
    // go away after. Triangles that no ray can hit are left out: those with an index out of range or a
    // corner that is not finite, and those whose edges are parallel (no area; the triangle test would
    // only report rounding noise on them).
    RayTree(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);
    ~RayTree();
    RayTree(const RayTree&) = delete;
    RayTree& operator=(const RayTree&) = delete;

    struct Hit {
        std::uint32_t triangle = 0;  // as numbered in `indices`
        float distance = 0.0f;       // in units of |direction|
    };
    // The nearest triangle, either side, that the ray origin + t direction meets for t in [0, maxT]
    // (direction of any length; maxT may be infinite), as HitsTriangle tells it for each triangle. Of
    // triangles at the very same distance, any one. False, with `hit` untouched, when there is none (a
    // zero direction meets none), when the origin or direction is not finite, or when maxT is negative
    // or NaN. Changes nothing, so casts may run on several threads at once.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const;

    // The test at the leaves, float precision: the ray against triangle (a, b, c) either side, with a
    // barycentric slack of 1e-5 at its edges, so that a ray along an edge two triangles share finds one.
    // True, with `distance` (in units of |direction|) in [0, maxT], when it hits.
    static bool HitsTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& origin,
                             const Vec3& direction, float maxT, float& distance);

    std::size_t TriangleCount() const { return triangles_; }  // in the tree
    std::size_t NodeCount() const { return nodes_.size(); }

private:
    // Four children's boxes: lo x, y, z, then hi x, y, z, each for the four of them. A child is a node
    // (its index, >= 0) or a leaf (~ its index, < 0); an unused slot has an inside-out box that no ray
    // enters. A node fills two cache lines, no more.
    struct alignas(64) Node {
        float box[6][4];
        std::int32_t child[4];
    };
    // Four triangles, unused ones all zero (no ray hits a triangle without edges): first corner and the
    // edges from it to the other two, x, y, z, each for the four of them.
    struct alignas(16) Leaf {
        float a[3][4];
        float e1[3][4];
        float e2[3][4];
        std::uint32_t triangle[4];
    };
    class Builder;

    std::vector<Node> nodes_;  // the root first
    std::vector<Leaf> leaves_;
    std::size_t triangles_ = 0;
};

}  // namespace engine
