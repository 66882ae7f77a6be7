#include "engine/physics/SpringJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

std::unique_ptr<btTypedConstraint> SpringJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                               const btTransform& rest, bool) const {
    // The spring pulls the point of the connected body that lay on this object's origin at rest back there.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, btTransform::getIdentity(), rest, RO_XYZ);
    // A lower limit above the upper one leaves an axis free; the springs then act alone.
    c->setLinearLowerLimit(btVector3(1, 1, 1));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(btVector3(1, 1, 1));
    c->setAngularUpperLimit(btVector3(0, 0, 0));
    for (int axis = 0; axis < 3; ++axis) {
        c->enableSpring(axis, true);
        c->setEquilibriumPoint(axis, 0);
    }
    return c;
}

void SpringJoint::Tune(btTypedConstraint& constraint) const {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    for (int axis = 0; axis < 3; ++axis) {
        // Bullet softens a spring to k <= m / (16 dt^2) and its damping to c <= m / dt (m: the lighter body).
        c.setStiffness(axis, std::max(spring, 0.0f), true);
        c.setDamping(axis, std::max(damper, 0.0f), true);
    }
}

void SpringJoint::Describe(TypeBuilder<SpringJoint>& t) {
    t.Field<Ref<RigidBody>>("connectedBody", &SpringJoint::connectedBody_)
        .Field("spring", &SpringJoint::spring)
        .Field("damper", &SpringJoint::damper);
}

}  // namespace engine
