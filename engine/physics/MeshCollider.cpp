/*
 * Gives a mesh its Bullet shape and answers ray casts against it. MakeShape settles which mesh to
 * use, then builds either a convex hull or a scaled view of the triangle tree shared through the
 * world's mesh cache. Whether tree_ is set afterwards decides how Raycast works: with a tree, a
 * float search in mesh space picks a triangle and a double-precision test in world space measures
 * the hit; without one, Bullet tests the hull.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>
#include <limits>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ExactHit.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Raycast.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Bullet divides by the scale; a flattened axis keeps a sliver of thickness and its sign.
Vec3 SafeScale(const Vec3& s) {
    // A scale of (2, 0, -3) becomes (2, 1e-6, -3), so its inverse stays finite.
    constexpr float kMin = 1e-6f;
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::abs(s[i]) < kMin ? std::copysign(kMin, s[i]) : s[i];
    return out;
}

// Bullet rounds a hull outward by its margin; a thin one keeps hits close to the mesh's own faces.
constexpr float kHullSkin = 0.01f;

std::string MeshName(const Mesh& m) {
    return m.Name().empty() ? "its mesh" : "mesh '" + m.Name() + "'";
}

}  // namespace

MeshCollider::~MeshCollider() = default;

// A new mesh may warn again, so the warning flag is cleared before the rebuild is requested.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    warned_ = false;
    SettingsChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    SettingsChanged();
}

void MeshCollider::WarnOnce(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    services().log.Warning("MeshCollider on '" + gameObject().Path() + "': " + what);
}

// Returning nullptr leaves the collider without a shape, and tree_ stays null with it, so Raycast
// ends in RaycastHull, which reports a miss.
std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) {
    // Adoption stores the filter's mesh in sharedMesh_, so later builds no longer ask the filter.
    // If the filter has none yet, the next build tries again.
    if (!sharedMesh_)
        if (auto* filter = GetComponent<MeshFilter>()) sharedMesh_ = filter->sharedMesh;
    // Comes before the early returns, so that a mesh without triangles is watched too and an edit
    // that adds some can bring a rebuild.
    Watch(sharedMesh_.get());
    // A tree left from an earlier build would make Raycast test triangles after a switch to
    // convex.
    tree_.reset();
    if (!sharedMesh_) {
        WarnOnce("no mesh to collide with; set its sharedMesh or give the object a MeshFilter with a mesh");
        return nullptr;
    }
    if (convex_) return MakeHull(scale);
    tree_ = World()->Meshes().Get(sharedMesh_);
    if (!tree_) {
        WarnOnce(MeshName(*sharedMesh_) + " has no triangles, so nothing can hit this collider");
        return nullptr;
    }
    // The scaled shape only refers to the shared tree and doesn't own it; tree_ keeps it alive.
    // The scale lives in this wrapper, so colliders of different sizes can share one tree.
    return std::make_unique<btScaledBvhTriangleMeshShape>(&tree_->Tree(), ToBt(SafeScale(scale)));
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeHull(const Vec3& scale) const {
    const auto& vertices = sharedMesh_->Vertices();
    if (vertices.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point; recalcLocalAabb then does it once for
    // the whole hull.
    for (const Vec3& v : vertices) hull->addPoint(ToBt(v), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setLocalScaling(ToBt(SafeScale(scale)));
    hull->setMargin(kHullSkin);
    return hull;
}

// Blends the corner uvs with the hit's barycentric weights: w1 belongs to corner 1, w2 to corner 2
// and the rest to corner 0. With w1 = 0.25 and w2 = 0.5, corner 0 counts for 0.25. Needs tree_, so
// only the triangle path of Raycast calls it.
Vec2 MeshCollider::TextureCoord(std::size_t t, double w1, double w2) {
    if (!tree_->HasUvs()) {
        // The flag sits in the shared MeshShape, so many colliders of one mesh give a single
        // warning.
        if (tree_->TakeUvWarning())
            services().log.Warning("MeshCollider on '" + gameObject().Path() +
                                   "': " + MeshName(*sharedMesh_) +
                                   " has no texture coordinates; ray hits on it report (0, 0)");
        return {0, 0};
    }
    const glm::dvec2 a(tree_->Uv(tree_->Corner(t, 0))), b(tree_->Uv(tree_->Corner(t, 1))),
        c(tree_->Uv(tree_->Corner(t, 2)));
    return Vec2(a * (1.0 - w1 - w2) + b * w1 + c * w2);
}

// Bullet's own ray test of the hull; there is no triangle to name.
bool MeshCollider::RaycastHull(const WorldRay& ray, const ObjectPose& pose, double maxDistance,
                               RaycastHit& hit) const {
    const btCollisionShape* hull = BuiltShape();
    if (!hull) return false;
    // Bullet wants an end point, which an unlimited distance would put at infinity; hull hits are
    // therefore found up to 1e6 units away.
    const double reach = std::min(maxDistance, 1e6);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.At(reach));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), nullptr, hull, ToBt(pose),
                                    result);
    // The callback starts at fraction 1, so that value means nothing was hit. Otherwise the
    // fraction scales the reach: 0.25 of 200 is a distance of 50.
    if (result.m_closestHitFraction >= 1.0f) return false;
    const double distance = static_cast<double>(result.m_closestHitFraction) * reach;
    hit.distance = static_cast<float>(distance);
    hit.point = Vec3(ray.At(distance));
    hit.normal = glm::normalize(FromBt(result.m_hitNormalWorld));
    return true;
}

bool MeshCollider::Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) {
    hit.collider = this;
    if (!tree_) return RaycastHull(ray, pose, maxDistance, hit);
    // The ray in the mesh's own space, where the parameter along it stays the world distance. It only
    // steers the float search (the exact hit below starts again from the world ray), so a rotation that
    // is a unit quaternion to float precision is undone by its conjugate, and the scale by its inverse
    // (most colliders have none to undo).
    const glm::dquat undo = glm::conjugate(pose.rotation);
    // The direction isn't normalized after the scale is undone. At scale 2 a unit direction
    // shrinks to 0.5, so a face 5 mesh units away is met at t = 10, its world distance.
    glm::dvec3 origin = undo * (ray.origin - pose.position), direction = undo * ray.direction;
    if (pose.scale != glm::dvec3(1.0)) {
        const glm::dvec3 shrink = 1.0 / glm::dvec3(SafeScale(Vec3(pose.scale)));
        origin *= shrink;
        direction *= shrink;
    }
    // Capped so that the cast to float below cannot overflow.
    const double reach =
        std::min(SearchReach(maxDistance), static_cast<double>(std::numeric_limits<float>::max()));
    MeshShape::Hit found;
    if (!tree_->Raycast(Vec3(origin), Vec3(direction), static_cast<float>(reach), found)) return false;
    glm::dvec3 corner[3];
    for (int k = 0; k < 3; ++k)
        corner[k] = pose.ToWorld(glm::dvec3(tree_->Vertex(tree_->Corner(found.triangle, k))));
    // The exact test can still reject the triangle that the float search chose, or place it beyond
    // maxDistance; both count as a miss.
    const auto h = RayTriangle(ray, corner[0], corner[1], corner[2]);
    if (!h || h->distance > maxDistance) return false;
    hit.distance = static_cast<float>(h->distance);
    hit.point = Vec3(ray.At(h->distance));
    hit.normal = Vec3(h->normal);
    hit.triangleIndex = static_cast<int>(found.triangle);
    hit.textureCoord = TextureCoord(found.triangle, h->w1, h->w2);
    return true;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Field("sharedMesh", &MeshCollider::sharedMesh_).Field("convex", &MeshCollider::convex_);
}

}  // namespace engine
