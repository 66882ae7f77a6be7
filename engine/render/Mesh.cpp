#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> v) {
    SwapVertices(v);
}

void Mesh::SwapVertices(std::vector<Vec3>& v) {
    if (v.size() != vertices_.size()) {
        if (normals_.size() != v.size()) normals_.clear();
        if (uvs_.size() != v.size()) uvs_.clear();
    }
    // The caller gets the old buffer back in v, so the counts had to be compared before this.
    vertices_.swap(v);
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> n) {
    if (!n.empty() && n.size() != vertices_.size()) throw std::invalid_argument("normals must match the vertex count");
    normals_ = std::move(n);
    ++version_;
}

void Mesh::SetUvs(std::vector<Vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) throw std::invalid_argument("uvs must match the vertex count");
    uvs_ = std::move(uv);
    ++version_;
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("triangle indices must come in threes");
    for (auto i : indices)
        if (i >= vertices_.size()) throw std::invalid_argument("a triangle index is past the last vertex");
    indices_ = std::move(indices);
    // With 9 indices left, a submesh starting at 6 with 6 more ends at 12 and is dropped.
    std::erase_if(subMeshes_, [this](const SubMesh& m) { return m.indexStart + m.indexCount > indices_.size(); });
    ++version_;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    for (const SubMesh& m : subMeshes) {
        if (m.indexStart % 3 != 0 || m.indexCount % 3 != 0)
            throw std::invalid_argument("a submesh must start and end on whole triangles");
        // Widened before adding, so that a 64-bit size_t keeps the sum from wrapping at 32 bits.
        if (static_cast<std::size_t>(m.indexStart) + m.indexCount > indices_.size())
            throw std::invalid_argument("a submesh runs past the last index");
    }
    subMeshes_ = std::move(subMeshes);
    ++version_;
}

SubMesh Mesh::GetSubMesh(std::size_t i) const {
    if (subMeshes_.empty()) return {0, static_cast<std::uint32_t>(indices_.size())};
    if (i >= subMeshes_.size()) throw std::out_of_range("submesh " + std::to_string(i) + " of " + std::to_string(subMeshes_.size()));
    return subMeshes_[i];
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> n(vertices_.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const Vec3 &a = vertices_[indices_[t]], &b = vertices_[indices_[t + 1]], &c = vertices_[indices_[t + 2]];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in a shared vertex's normal.
        const Vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) n[indices_[t + static_cast<std::size_t>(k)]] += face;
    }
    // A vertex with no triangles, or whose face normals cancel out, gets straight up instead of a
    // division by zero.
    for (auto& x : n) x = glm::length(x) > 0 ? glm::normalize(x) : Vec3(0, 1, 0);
    normals_ = std::move(n);
    ++version_;
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    // boundsVersion_ starts at the largest value, which differs from version 0, so the first call
    // computes the box.
    if (boundsVersion_ != version_) {
        boundsMin_ = boundsMax_ = vertices_.empty() ? Vec3(0) : vertices_.front();
        for (const auto& v : vertices_) {
            boundsMin_ = glm::min(boundsMin_, v);
            boundsMax_ = glm::max(boundsMax_, v);
        }
        boundsVersion_ = version_;
    }
    min = boundsMin_;
    max = boundsMax_;
}

void AssetTraits<Mesh>::Describe(const Mesh& m, nlohmann::json& out) {
    out = {{"name", m.Name()}, {"vertices", m.Vertices().size()}, {"triangles", m.TriangleCount()}};
}

}  // namespace engine
