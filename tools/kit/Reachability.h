#pragma once
// Proves that a toy can be painted as ordered: every texel that the finished texture colours
// differently from the unpainted one must be hit first, by a ray through some screen point, from some
// camera place the workshop's orbit camera reaches (tools/common/OrbitView.h), at a point whose texture
// coordinate falls in that texel by the painter's rule (column = trunc(u x width), row = trunc(v x height)).
//
// The search takes sample points inside the texel's own triangles and aims at them from the sampled
// camera places (turns and tilts every 10 degrees) that face them; a texel is reachable as soon as one
// such ray passes clear of the workbench's top and its first hit on the whole mesh lands in it.
#include <string>
#include <vector>

#include "tools/kit/Image.h"
#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

struct RayHit {
    float distance = 0.0f;
    glm::vec2 uv{0.0f};
    int triangle = -1;
};

// A mesh prepared for ray casts: its triangles in runs of neighbours, each run with a bounding sphere.
class RayMesh {
public:
    explicit RayMesh(const KitMesh& mesh);
    // The nearest hit of the ray (origin, unit direction) on any triangle, either side; triangle -1 on a
    // miss.
    RayHit Cast(glm::vec3 origin, glm::vec3 direction) const;

private:
    struct Run {
        glm::vec3 center;
        float radius;
        std::size_t first, count;
    };
    const KitMesh& mesh_;
    std::vector<Run> runs_;
};

// The texel (row x width + column) of a texture coordinate by the painter's rule, in 32-bit floats.
int PainterTexel(glm::vec2 uv, int width, int height);

struct Texel {
    int x = 0, y = 0;
};

// The texels that differ between `empty` and `finished` and that no sampled camera place can paint.
// `mesh` is what the painter's ray meets (a toy's fixed parts are not in it, and hide nothing from the
// ray); `triangleTexel` gives, per triangle of it, the texel it wears (further entries are not read;
// fewer than its triangles throw std::invalid_argument).
std::vector<Texel> UnreachableTexels(const KitMesh& mesh, const std::vector<int>& triangleTexel,
                                     const Image& empty, const Image& finished);

// "bear: texels (3, 4), (5, 4) cannot be painted from any camera place", or empty when all can.
std::string DescribeUnreachable(const std::string& toy, const std::vector<Texel>& texels);

}  // namespace swirlkit::kit
