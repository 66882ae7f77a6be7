/*
 * Scales a sphere given in the object's frame to world size for both Bullet and raycasts, which
 * share WorldRadius and Offset. The setters store the new value and then call SettingsChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/ExactHit.h"
#include "engine/physics/Raycast.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Floor for the Bullet shape only; raycasts use the radius unclamped.
static constexpr double kMinRadius = 1e-4;

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    SettingsChanged();
}

void SphereCollider::SetCenter(const Vec3& center) {
    center_ = center;
    SettingsChanged();
}

// Absolute values keep the result from going negative under a mirrored scale: radius 0.5 at scale
// (1, -3, 2) gives 1.5.
double SphereCollider::WorldRadius(const glm::dvec3& scale) const {
    const glm::dvec3 s = glm::abs(scale);
    return std::abs(static_cast<double>(radius_)) * std::max({s.x, s.y, s.z});
}

glm::dvec3 SphereCollider::Offset(const glm::dvec3& scale) const {
    // Signs count here, so a mirrored axis moves the centre to the other side.
    return glm::dvec3(center_) * scale;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) {
    return std::make_unique<btSphereShape>(static_cast<btScalar>(std::max(WorldRadius(scale), kMinRadius)));
}

bool SphereCollider::Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance,
                             RaycastHit& hit) {
    return TakeSurfaceHit(ray, RaySphere(ray, pose.Place(Offset(pose.scale)), WorldRadius(pose.scale)), maxDistance, hit);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius_).Field("center", &SphereCollider::center_);
}

}  // namespace engine
