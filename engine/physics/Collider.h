#pragma once
// Base of the colliders (box, sphere, mesh). A collider makes its object hittable by casts and solid in
// the simulation while it is enabled on an active object; switching it off (SetEnabled(false)) or
// deactivating the object takes it out of every query and of the simulation at once.
//
// Without a RigidBody on the same object a collider is static: it follows its object wherever code moves,
// turns or scales it, before every query and every physics step. With one, it is part of that body.
// Settings (size, centre, radius, mesh) change through setters and take effect before the next query.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/ExactHit.h"
#include "engine/physics/Pose.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct RaycastHit;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // The rigid body on this object that simulates this collider, or nullptr when it is static.
    RigidBody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world ------------------------------------------------------------
    // The Bullet shape for an object of lossy scale `scale`, rebuilt when the scale or a setting changed;
    // nullptr when there is nothing to hit (a mesh without triangles). Owned by the collider.
    btCollisionShape* Shape(const Vec3& scale);
    // The mesh whose edits rebuild this collider (nullptr for most), and its version when it was built.
    const Mesh* WatchedMesh() const { return watched_; }
    std::uint64_t WatchedVersion() const { return watchedVersion_; }
    // The collider's centre in the object's rotated (unscaled) frame, for an object of lossy scale `scale`.
    virtual glm::dvec3 Offset(const glm::dvec3& scale) const;
    // The nearest hit of `ray` on this collider, where `pose` places its object, no farther than
    // `maxDistance`; computed in double precision from the float inputs. False when there is none.
    virtual bool Raycast(const WorldRay& ray, const ObjectPose& pose, double maxDistance,
                         RaycastHit& hit) = 0;

protected:
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) = 0;
    // Fills `hit` from an exact surface hit of this collider; false when there is none within maxDistance.
    bool TakeSurfaceHit(const WorldRay& ray, const std::optional<SurfaceHit>& surface, double maxDistance,
                        RaycastHit& hit);
    // The shape is rebuilt before the next query or physics step.
    void SettingsChanged();
    // Rebuild the shape whenever this mesh is edited (MeshCollider).
    void Watch(const Mesh* mesh) {
        watched_ = mesh;
        watchedVersion_ = mesh ? mesh->Version() : 0;
    }
    PhysicsWorld* World() const { return world_; }
    btCollisionShape* BuiltShape() const { return shape_.get(); }

private:
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 builtScale_{0, 0, 0};
    bool stale_ = true;
    const Mesh* watched_ = nullptr;
    std::uint64_t watchedVersion_ = 0;
};

}  // namespace engine
