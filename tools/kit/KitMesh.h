#pragma once
// A triangle mesh as the generators build it, in the game's space: left-handed, +y up, +z forward,
// texture coordinates from the lower-left corner, front faces wound clockwise seen from the front
// (so cross(b - a, c - a) points out of the front).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace swirlkit::kit {

struct KitMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    std::uint32_t AddVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    // Adds the triangle (a, b, c), wound so that its face looks along `outward`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);
    void Append(const KitMesh& other);
    void Translate(glm::vec3 offset);
    void Bounds(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace swirlkit::kit
