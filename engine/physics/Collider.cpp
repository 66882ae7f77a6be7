/*
 * Keeps a collider registered with the physics world while it is enabled, and caches its Bullet
 * shape. Setters only mark the shape stale and notify the world; the next call to Shape rebuilds
 * it.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Raycast.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Services.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Still set only when the collider is destroyed without OnDisable having run.
    if (world_) world_->Remove(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    RigidBody* body = GetComponent<RigidBody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    world_ = services().Find<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
    world_ = nullptr;
}

btCollisionShape* Collider::Shape(const Vec3& scale) {
    // Only Watch updates watchedVersion_, so a MakeShape that depends on a mesh must call Watch
    // again or each later call rebuilds.
    if (stale_ || scale != builtScale_ || (watched_ && watched_->Version() != watchedVersion_)) {
        stale_ = false;
        builtScale_ = scale;
        // This frees the previous shape; pointers returned earlier are dead after a rebuild.
        shape_ = MakeShape(scale);
    }
    return shape_.get();
}

void Collider::SettingsChanged() {
    stale_ = true;
    if (world_) world_->Changed(*this);
}

glm::dvec3 Collider::Offset(const glm::dvec3&) const {
    return glm::dvec3(0.0);
}

bool Collider::TakeSurfaceHit(const WorldRay& ray, const std::optional<SurfaceHit>& surface, double maxDistance,
                              RaycastHit& hit) {
    // A surface exactly at maxDistance counts, and on false `hit` is left untouched.
    if (!surface || surface->distance > maxDistance) return false;
    hit.distance = static_cast<float>(surface->distance);
    hit.point = Vec3(ray.At(surface->distance));
    hit.normal = Vec3(surface->normal);
    hit.collider = this;
    return true;
}

}  // namespace engine
