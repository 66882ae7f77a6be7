#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ExactHit.h"
#include "engine/physics/Raycast.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Bullet needs some thickness; a flat box still collides as a very thin one.
static constexpr float kMinHalfExtent = 1e-4f;
static constexpr float kMaxMargin = 0.04f;

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    SettingsChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    center_ = center;
    SettingsChanged();
}

glm::dvec3 BoxCollider::Offset(const glm::dvec3& scale) const {
    return glm::dvec3(center_) * scale;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) {
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; it must stay below the smallest half extent.
    box->setMargin(std::min(kMaxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

bool BoxCollider::Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance, RaycastHit& hit) {
    const glm::dvec3 half = glm::abs(glm::dvec3(size_) * pose.scale) * 0.5;
    return TakeSurfaceHit(ray, RayBox(ray, pose.Place(Offset(pose.scale)), pose.rotation, half), maxDistance, hit);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size_).Field("center", &BoxCollider::center_);
}

}  // namespace engine
