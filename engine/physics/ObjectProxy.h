#pragma once
// The physics side of one scene object: its enabled colliders, its rigid body (if any), and the Bullet
// objects that stand for them. Static colliders get one Bullet collision object each; colliders under a
// RigidBody become the children of one compound shape of that body.
//
// Every Bullet object carries this proxy as its user pointer; the user index is the collider's slot
// for a static collider and -1 for the body.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Pose.h"

class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class GameObject;
class Mesh;
class Transform;
class RigidBody;
struct RaycastHit;

class ObjectProxy {
public:
    // `bodyGoing` runs before the Bullet body leaves the world, so that joints on it can let go first.
    ObjectProxy(btDiscreteDynamicsWorld& world, GameObject& object,
                std::function<void(btRigidBody&)> bodyGoing);
    ~ObjectProxy();
    ObjectProxy(const ObjectProxy&) = delete;
    ObjectProxy& operator=(const ObjectProxy&) = delete;

    GameObject& Object() const { return object_; }
    RigidBody* Body() const { return body_; }
    bool Empty() const { return slots_.empty() && !body_; }
    const ObjectPose& Pose() const { return pose_; }

    // Membership. Removals take the Bullet objects out at once (the component may be going away).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void SetBody(RigidBody* body);
    void MarkDirty() { dirty_ = true; }

    // Reads the object's pose when it moved; true when Bullet needs an update (Apply).
    bool Refresh();
    // Rebuilds the Bullet objects when something changed, else moves them to the object's pose.
    void Apply();
    // After a simulation step: a moving dynamic body's pose goes to its object; true when it did.
    bool WriteBack();
    // The object's transform version this proxy is in step with, and the meshes its colliders were
    // built from, with their versions.
    std::uint64_t SyncedVersion() const { return version_; }
    const std::vector<std::pair<const Mesh*, std::uint64_t>>& WatchedMeshes() const { return meshes_; }

    // The nearest hit within `maxDistance` on the colliders behind `object`, one of this proxy's Bullet
    // objects: the one static collider, or every collider of the body.
    bool Raycast(const btCollisionObject& object, const WorldRay& ray, double maxDistance, RaycastHit& hit);

private:
    struct Slot {
        Collider* collider = nullptr;
        std::unique_ptr<btCollisionObject> object;  // a static collider's own object
    };
    bool MeshEdited();
    void ReadPose();
    void Teardown();
    void BuildStatic();
    void BuildBody();
    void BuildCompound();
    std::unique_ptr<btRigidBody> MakeRigidBody() const;
    void Move();
    btTransform SlotPose(const Slot& s) const;

    btDiscreteDynamicsWorld& world_;
    GameObject& object_;
    const Transform& transform_;
    std::function<void(btRigidBody&)> bodyGoing_;
    std::vector<Slot> slots_;
    RigidBody* body_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> rigid_;
    std::vector<std::size_t> childSlot_;                         // compound child -> slot
    std::vector<std::pair<const Mesh*, std::uint64_t>> meshes_;  // watched by the colliders, as built
    ObjectPose pose_;
    Vec3 scale_{1, 1, 1};
    std::uint64_t version_ = ~std::uint64_t{0};
    bool moved_ = false;
    bool dirty_ = true;
    bool wasAwake_ = false;
};

}  // namespace engine
