/*
 * Builds the Bullet constraint that welds two bodies together and describes the joint's scene
 * field.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include "engine/physics/JointTuning.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& rest, bool) const {
    // Identity on a and `rest` on b mark the same place at the rest pose, so the weld has nothing
    // to correct there.
    auto c = std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(), rest);
    Stiffen(*c);
    return c;
}

void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) {
    t.Field<Ref<RigidBody>>("connectedBody", &FixedJoint::connectedBody_);
}

}  // namespace engine
