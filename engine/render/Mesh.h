#pragma once
// Triangle mesh data on the CPU side: positions, normals and texture coordinates per vertex, and
// triangles as vertex index triples. Front faces wind clockwise seen from the front (the world is
// left-handed), so RecalculateNormals points normals out of the front. Shared between renderers, colliders and deformers by shared_ptr;
// Version() changes with every edit so that GPU copies and collision shapes know to refresh.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// A run of triangles drawn with one material: indices [indexStart, indexStart + indexCount).
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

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
    // The same, handing the old vertices back in `v`: a deformer that writes every vertex each step
    // reuses the two buffers and allocates nothing.
    void SwapVertices(std::vector<Vec3>& v);
    void SetNormals(std::vector<Vec3> n);
    void SetUvs(std::vector<Vec2> uv);
    // Throws std::invalid_argument when the count is not a multiple of 3 or an index is out of range.
    void SetIndices(std::vector<std::uint32_t> indices);
    // Submeshes split the triangles among a renderer's materials. A mesh without any is one submesh of
    // every index; replacing the indices drops submeshes that no longer fit. Throws
    // std::invalid_argument when a range is not whole triangles or runs past the indices.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    std::size_t SubMeshCount() const { return subMeshes_.empty() ? 1 : subMeshes_.size(); }
    SubMesh GetSubMesh(std::size_t i) const;

    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();

    // Axis-aligned bounds in the mesh's own space; empty mesh gives zero bounds. Worked out once per
    // version of the mesh.
    void Bounds(Vec3& min, Vec3& max) const;
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    std::uint64_t version_ = 0;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};  // the version boundsMin_/Max_ belong to
    mutable Vec3 boundsMin_{0}, boundsMax_{0};
};

template <>
struct AssetTraits<Mesh> {
    static constexpr std::string_view kName = "Mesh";
    static void Describe(const Mesh& m, nlohmann::json& out);
};

}  // namespace engine
