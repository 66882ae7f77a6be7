/*
 * Casts a ray that ignores mesh faces seen from behind. CastFacing repeats the physics cast, and
 * FacesRay judges each hit by its triangle's winding; a back face makes the cast restart just
 * beyond it with the remaining distance.
 */
#include "game/balldrop/FacingRay.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr float kPastFace = 1e-4f;  // world units a cast restarts beyond a face it passed through
constexpr int kMostFaces = 16;      // faces passed before giving up (no ring stacks that many)
}  // namespace

bool FacesRay(const engine::RaycastHit& hit, const engine::Vec3& direction) {
    const auto* collider = dynamic_cast<const engine::MeshCollider*>(hit.collider);
    const auto& mesh = collider ? collider->SharedMesh() : nullptr;
    const auto t = static_cast<std::size_t>(hit.triangleIndex);
    // Hits that cannot be traced to a mesh triangle count as facing. Triangle 5 uses indices 15 to
    // 17, so the mesh needs at least 18.
    if (!mesh || hit.triangleIndex < 0 || 3 * t + 2 >= mesh->Indices().size()) return true;
    const engine::Transform& pose = hit.gameObject()->transform();
    const auto corner = [&](std::size_t k) {
        return pose.TransformPoint(mesh->Vertices()[mesh->Indices()[3 * t + k]]);
    };
    const engine::Vec3 a = corner(0);
    // Only the sign matters, so the normal is left unscaled. Corners (0,0,0), (1,0,0), (0,1,0)
    // give (0,0,1), which faces a ray along (0,0,-1). An edge-on triangle gives zero and does not
    // face.
    engine::Vec3 front = glm::cross(corner(1) - a, corner(2) - a);
    const engine::Vec3 s = pose.LossyScale();
    if (s.x * s.y * s.z < 0.0f) front = -front;  // a mirroring scale keeps the front (as drawn)
    return glm::dot(front, direction) < 0.0f;
}

// Read `hit` only on true: after false it may still hold a back face that was passed.
bool CastFacing(engine::PhysicsWorld& world, const engine::Vec3& origin, const engine::Vec3& direction,
                float maxDistance, engine::LayerMask mask, engine::RaycastHit& hit) {
    const engine::Vec3 dir = glm::normalize(direction);
    engine::Vec3 from = origin;
    float left = maxDistance;
    for (int faces = 0; faces < kMostFaces && left >= 0.0f; ++faces) {
        if (!world.Raycast(from, dir, left, mask, hit)) return false;
        if (FacesRay(hit, dir)) {
            // A restarted cast measures from its new start, so the distance is taken again from
            // the origin. With a back face at 2 and a front face at 5, the last cast reports
            // 2.9999 and this restores 5.
            hit.distance = glm::length(hit.point - origin);
            return true;
        }
        left -= hit.distance + kPastFace;
        from = hit.point + dir * kPastFace;
    }
    return false;
}

}  // namespace game
