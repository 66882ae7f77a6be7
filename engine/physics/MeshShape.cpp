/*
 * Copies a mesh into flat arrays, builds Bullet's tree and the ray tree from it, and hands the
 * result out through a cache. The cache holds only weak references, so a shape lives as long as
 * its users, and a changed mesh version leads to a new shape while holders of the old one keep
 * their snapshot.
 */
#include "engine/physics/MeshShape.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/RayTree.h"
#include "engine/render/Mesh.h"

namespace engine {

static constexpr btScalar kSkin = 0.01f;  // world units

MeshShape::MeshShape() = default;
// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
MeshShape::~MeshShape() = default;

std::shared_ptr<MeshShape> MeshShape::Build(const Mesh& mesh) {
    if (mesh.TriangleCount() == 0) return nullptr;
    std::shared_ptr<MeshShape> s(new MeshShape());
    s->name_ = mesh.Name();
    s->positions_.reserve(mesh.Vertices().size() * 3);
    for (const Vec3& v : mesh.Vertices()) s->positions_.insert(s->positions_.end(), {v.x, v.y, v.z});
    s->indices_.assign(mesh.Indices().begin(), mesh.Indices().end());
    s->uvs_ = mesh.Uvs();
    // Bullet keeps these pointers and doesn't copy the data, so positions_ and indices_ must not
    // be resized once the part is described. They are declared before arrays_ and tree_ and so are
    // destroyed after them.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(s->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(s->VertexCount());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->positions_.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    s->arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    s->arrays_->addIndexedMesh(part, PHY_INTEGER);
    // The last argument builds the tree inside the constructor, so the arrays must be filled by
    // now.
    s->tree_ = std::make_unique<btBvhTriangleMeshShape>(s->arrays_.get(), true, true);
    // A thin skin: flat meshes get bounds with some thickness (a ray along a bounding plane of the mesh
    // is otherwise lost by the broadphase), and contacts against the triangles are steadier.
    s->tree_->setMargin(kSkin);
    s->rays_ = std::make_unique<RayTree>(mesh.Vertices(), mesh.Indices());
    return s;
}

// On a miss, hit is left untouched.
bool MeshShape::Raycast(const Vec3& origin, const Vec3& direction, float maxT, Hit& hit) const {
    RayTree::Hit found;
    if (!rays_->Raycast(origin, direction, maxT, found)) return false;
    hit = {found.triangle, found.distance};
    return true;
}

std::shared_ptr<MeshShape> MeshShapeCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    // Dropping dead entries first also keeps a new mesh at a reused address from meeting the old
    // mesh's entry.
    std::erase_if(entries_,
                  [](const auto& e) { return e.second.mesh.expired() || e.second.shape.expired(); });
    // A mesh not seen before gets an empty entry here, whose shape fails to lock, so it goes on to
    // Build.
    Entry& e = entries_[mesh.get()];
    if (auto shape = e.shape.lock(); shape && e.version == mesh->Version() && e.mesh.lock() == mesh)
        return shape;
    auto shape = MeshShape::Build(*mesh);
    // A null shape from an empty mesh counts as expired, so the next Get sweeps the entry and
    // tries the build again.
    e = Entry{mesh, mesh->Version(), shape};
    return shape;
}

}  // namespace engine
