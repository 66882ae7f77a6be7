#pragma once
// A collider of a triangle mesh: its own `sharedMesh`, or, when that is empty, the shared mesh of the
// object's MeshFilter, adopted the first time the collider is built. Edits of the mesh (Mesh::Version)
// rebuild it. Ray hits report the hit triangle and its texture coordinate. Mesh colliders are two-sided.
//
// `convex` makes it the convex hull of the mesh's vertices instead, the shape a moving rigid body can
// carry; hits on a hull report no triangle and a zero texture coordinate.
//
// Bad data: a mesh without uvs gives hits with texture coordinate (0, 0) and one warning; a mesh without
// triangles (or no mesh at all) makes a collider that nothing hits, with one warning.
// Scene fields: "sharedMesh" ({"asset": ...} or null), "convex" (default false).
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;
class MeshShape;

class MeshCollider : public Collider {
public:
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    bool Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) override;
    static void Describe(TypeBuilder<MeshCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
    std::unique_ptr<btCollisionShape> MakeHull(const Vec3& scale) const;
    void WarnOnce(const std::string& what);
    Vec2 TextureCoord(std::size_t triangle, double w1, double w2);
    bool RaycastHull(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) const;

    std::shared_ptr<Mesh> sharedMesh_;
    bool convex_ = false;
    std::shared_ptr<MeshShape> tree_;  // the built triangles (not for a hull)
    bool warned_ = false;
};

}  // namespace engine
