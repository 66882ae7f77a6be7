/*
 * Builds the Bullet constraint for a limb-like joint and describes its scene field. JointLink asks
 * for the constraint once both bodies are simulated, then owns it.
 */
#include "engine/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/core/Math.h"
#include "engine/physics/JointTuning.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

static constexpr float kLowTwist = -20.0f, kHighTwist = 70.0f, kSwing = 40.0f;  // degrees

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& rest, bool) const {
    // The socket is this object's origin; the connected body holds on at that point.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, btTransform::getIdentity(), rest, RO_XYZ);
    // Equal lower and upper limits lock an axis, so the anchor cannot drift and only rotation is
    // left.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet takes radians, with twist in x: -20 degrees becomes about -0.349. Angles count from
    // the rest pose, where both frames coincide.
    c->setAngularLowerLimit(btVector3(kLowTwist, -kSwing, -kSwing) * kDegToRad);
    c->setAngularUpperLimit(btVector3(kHighTwist, kSwing, kSwing) * kDegToRad);
    Stiffen(*c);
    return c;
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
    t.Field<Ref<RigidBody>>("connectedBody", &CharacterJoint::connectedBody_);
}

}  // namespace engine
