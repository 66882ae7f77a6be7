#pragma once
// Base of the joints. A joint ties the RigidBody on its own object to `connectedBody` (or, when that is
// empty, to the place in the world where its object stands). The pose of the two bodies when the joint
// is first built is its rest pose. Jointed bodies do not collide with each other. The joint acts while it
// is enabled and both bodies are in the simulation; a joint whose connected body has been destroyed (or
// switched off) goes slack rather than tying itself to the world.
// Scene field: "connectedBody" ({"ref": path, "component": "RigidBody"} or null).
#include <memory>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;

class Joint : public Component {
public:
    ~Joint() override;

    RigidBody* ConnectedBody() const { return connectedBody_.get(); }
    // nullptr ties the joint to the world.
    void SetConnectedBody(RigidBody* body) {
        connectedBody_ = body;
        namesBody_ = body != nullptr;
    }
    // A connected body was given, even if it has gone since.
    bool NamesABody() const { return namesBody_ || connectedBody_; }

    void Awake() override { namesBody_ = static_cast<bool>(connectedBody_); }
    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world ------------------------------------------------------------
    // The Bullet constraint between `a` (this object's body) and `b` (the connected body, or Bullet's fixed
    // body for the world). `rest` is a's pose in b's frame at the rest pose.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& rest,
                                                              bool toWorld) const = 0;
    // Before each physics step: brings the constraint up to date with settings that may change.
    virtual void Tune(btTypedConstraint&) const {}

protected:
    Ref<RigidBody> connectedBody_;

private:
    PhysicsWorld* world_ = nullptr;
    bool namesBody_ = false;
};

}  // namespace engine
