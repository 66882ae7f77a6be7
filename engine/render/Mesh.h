#pragma once
// Triangle mesh data on the CPU side: positions, normals and texture coordinates per vertex, and
// triangles as vertex index triples. Shared between renderers, colliders and deformers by shared_ptr;
// Version() changes with every edit so that GPU copies and collision shapes know to refresh.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Mesh {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& Normals() const { return normals_; }  // empty, or one per vertex
    const std::vector<Vec2>& Uvs() const { return uvs_; }          // empty, or one per vertex
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }

    // Replacing the vertices keeps their count or also clears normals and uvs of another count.
    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetUvs(std::vector<Vec2> uv);
    // Throws std::invalid_argument when the count is not a multiple of 3 or an index is out of range.
    void SetIndices(std::vector<std::uint32_t> indices);
    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();

    // Axis-aligned bounds in the mesh's own space; empty mesh gives zero bounds.
    void Bounds(Vec3& min, Vec3& max) const;
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t version_ = 0;
};

template <>
struct AssetTraits<Mesh> {
    static constexpr std::string_view kName = "Mesh";
    static nlohmann::json Describe(const Mesh& m);
};

}  // namespace engine
