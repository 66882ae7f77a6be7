/*
 * Builds a mesh from parallel arrays, where one index names a position, a normal and a texture
 * coordinate. AddVertex and Append grow the three together to keep them aligned. Corners must be
 * added before their triangle, because AddTriangle reads their positions to choose the winding.
 */
#include "tools/kit/KitMesh.h"

#include <limits>

namespace swirlkit::kit {

std::uint32_t KitMesh::AddVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void KitMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, outward) >= 0.0f)
        indices.insert(indices.end(), {a, b, c});
    else
        indices.insert(indices.end(), {a, c, b});
}

void KitMesh::Append(const KitMesh& other) {
    // Taken before the arrays grow: with 10 vertices here, the other mesh's index 2 becomes 12.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void KitMesh::Translate(glm::vec3 offset) {
    for (auto& p : positions) p += offset;
}

void KitMesh::Bounds(glm::vec3& min, glm::vec3& max) const {
    // The limits start inside out so that the first point sets both; an empty mesh reports zeros.
    min = glm::vec3(std::numeric_limits<float>::max());
    max = -min;
    for (const auto& p : positions) min = glm::min(min, p), max = glm::max(max, p);
    if (positions.empty()) min = max = glm::vec3(0.0f);
}

}  // namespace swirlkit::kit
