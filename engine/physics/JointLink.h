#pragma once
// The Bullet constraint of one joint. It is built once the joint's own body and its connected body are
// both in the simulation, and let go whenever one of them leaves (the world calls Release first). The
// rest pose is taken when the constraint is first built for a connected body and kept across rebuilds,
// so that a rebuilt body does not snap to a new rest pose.
#include <memory>

#include <LinearMath/btTransform.h>

#include "engine/scene/Object.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace engine {

class Joint;
class Log;
class RigidBody;

class JointLink {
public:
    JointLink(btDiscreteDynamicsWorld& world, Log& log, Joint& joint);
    ~JointLink();
    JointLink(const JointLink&) = delete;
    JointLink& operator=(const JointLink&) = delete;

    Joint& joint() const { return joint_; }
    // Before a physics step: builds, rebuilds or lets go of the constraint to match the bodies, and
    // applies changed settings.
    void Sync();
    // Lets go of the constraint if it holds `body`.
    void Release(const btRigidBody& body);

private:
    void Drop();
    void KeepAwake();
    void Capture(const btRigidBody& a, const btRigidBody* b);
    void Report(const std::string& problem);

    btDiscreteDynamicsWorld& world_;
    Log& log_;
    Joint& joint_;
    std::unique_ptr<btTypedConstraint> constraint_;
    btRigidBody* a_ = nullptr;
    btRigidBody* b_ = nullptr;  // nullptr: tied to the world
    bool captured_ = false;
    Ref<RigidBody> capturedFor_;
    btTransform rest_;  // the joint body's pose in the connected body's frame (or the world's)
    bool reported_ = false;
};

}  // namespace engine
