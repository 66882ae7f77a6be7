#pragma once
// The collision data of one mesh: a snapshot of its triangles and uvs, Bullet's bounding-volume tree
// over them for the simulation, and a RayTree for ray casts, built once and shared by every mesh
// collider of that mesh (100 rings, one of each tree). Both trees keep the mesh's triangle numbering,
// so a hit's triangle index finds its uvs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class Mesh;
class RayTree;

class MeshShape {
public:
    // Nothing (nullptr) for a mesh without triangles: such a collider has nothing to hit.
    static std::shared_ptr<MeshShape> Build(const Mesh& mesh);
    ~MeshShape();
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    std::size_t VertexCount() const { return positions_.size() / 3; }
    bool HasUvs() const { return !uvs_.empty(); }
    Vec3 Vertex(std::uint32_t i) const {
        const float* p = &positions_[static_cast<std::size_t>(i) * 3];
        return {p[0], p[1], p[2]};
    }
    Vec2 Uv(std::uint32_t i) const { return uvs_[i]; }
    // The vertex indices of triangle t (0 <= t < TriangleCount()).
    std::uint32_t Corner(std::size_t t, int k) const {
        return static_cast<std::uint32_t>(indices_[t * 3 + static_cast<std::size_t>(k)]);
    }
    btBvhTriangleMeshShape& Tree() const { return *tree_; }

    struct Hit {
        std::uint32_t triangle = 0;
        float distance = 0.0f;  // in units of |direction|
    };
    // The nearest triangle, either side, that the ray origin + t direction meets for t in [0, maxT], in
    // the mesh's own space (direction of any length): RayTree::Raycast, float precision, with a little
    // slack at the triangles' edges. Triangles without area are never hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const;

    // One warning per mesh about missing uvs is enough; the first hit that needs them takes it.
    bool TakeUvWarning() {
        const bool first = !uvWarned_;
        uvWarned_ = true;
        return first;
    }

private:
    MeshShape();
    std::string name_;
    std::vector<float> positions_;  // x, y, z per vertex
    std::vector<int> indices_;      // three per triangle
    std::vector<Vec2> uvs_;
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    std::unique_ptr<RayTree> rays_;
    bool uvWarned_ = false;
};

// Shares MeshShapes by mesh and mesh version while some collider still uses them.
class MeshShapeCache {
public:
    std::shared_ptr<MeshShape> Get(const std::shared_ptr<const Mesh>& mesh);

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t version = 0;
        std::weak_ptr<MeshShape> shape;
    };
    std::map<const Mesh*, Entry> entries_;
};

}  // namespace engine
