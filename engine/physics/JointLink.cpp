/*
 * Keeps one joint's Bullet constraint in step with its bodies. Sync compares the bodies it finds
 * with those the constraint was built on, then tunes, drops or rebuilds it. Release must run
 * before a body is freed, because a_ and b_ are plain pointers.
 */
#include "engine/physics/JointLink.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace engine {

JointLink::JointLink(btDiscreteDynamicsWorld& world, Log& log, Joint& joint)
    : world_(world), log_(log), joint_(joint) {}

JointLink::~JointLink() {
    Drop();
}

void JointLink::Drop() {
    if (!constraint_) return;
    // The world holds only a raw pointer, so the constraint leaves it before being freed.
    world_.removeConstraint(constraint_.get());
    constraint_.reset();
    a_ = b_ = nullptr;
}

void JointLink::Release(const btRigidBody& body) {
    if (a_ == &body || b_ == &body) Drop();
}

// Bullet lets a jointed body sleep even while a kinematic body it hangs on moves away; wake it then.
static bool MovedKinematic(const btRigidBody& body) {
    return body.isKinematicObject() && !(body.getWorldTransform() == body.getInterpolationWorldTransform());
}

void JointLink::KeepAwake() {
    // b_ is null for a joint tied to the world, where there is no second body to wake.
    if (b_ && MovedKinematic(*a_)) b_->activate();
    if (b_ && MovedKinematic(*b_)) a_->activate();
}

void JointLink::Report(const std::string& problem) {
    // Sync runs before every step; one report per link keeps the log from filling.
    if (reported_) return;
    reported_ = true;
    log_.Error(joint_.TypeName() + " on '" + joint_.gameObject().Path() + "' " + problem);
}

void JointLink::Capture(const btRigidBody& a, const btRigidBody* b) {
    // With b at x = 2 and a at x = 5, both unrotated, the rest pose is x = 3.
    rest_ = b ? b->getWorldTransform().inverse() * a.getWorldTransform() : a.getWorldTransform();
    captured_ = true;
    capturedFor_ = joint_.ConnectedBody();
}

void JointLink::Sync() {
    RigidBody* own = joint_.GetComponent<RigidBody>();
    RigidBody* other = joint_.ConnectedBody();
    if (!own) Report("needs a RigidBody on the same object; it does nothing until one is there");
    if (own && other == own)
        Report("is connected to its own body; connect it to another RigidBody or to none");
    btRigidBody* a = own ? own->Simulated() : nullptr;
    btRigidBody* b = other ? other->Simulated() : nullptr;
    // Without a connected body, only a joint that never named one may tie to the world.
    const bool ready = a && (other ? b != nullptr : !joint_.NamesABody()) && other != own;
    if (constraint_ && (!ready || a != a_ || b != b_)) Drop();
    if (constraint_) {
        joint_.Tune(*constraint_);
        KeepAwake();
        return;
    }
    if (!ready) return;
    // A rebuild for the same connected body keeps the old rest pose; a different one takes a new
    // pose.
    if (!captured_ || capturedFor_.get() != other) Capture(*a, b);
    constraint_ = joint_.MakeConstraint(*a, b ? *b : btTypedConstraint::getFixedBody(), rest_, b == nullptr);
    joint_.Tune(*constraint_);
    // The `true` turns off collisions between the two linked bodies.
    world_.addConstraint(constraint_.get(), true);
    // Sleeping bodies would ignore the new constraint until something else woke them.
    a->activate(true);
    if (b) b->activate(true);
    a_ = a;
    b_ = b;
}

}  // namespace engine
