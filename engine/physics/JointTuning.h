#pragma once
// Shared settings of the joints built on Bullet's six-axis constraint.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {

// Locked axes and limits correct 80% of their error each step (Bullet's default is 20%), so a joint
// holds its pose under gravity and when a kinematic body drags it, without fighting the solver.
inline void Stiffen(btGeneric6DofSpring2Constraint& c) {
    constexpr btScalar kStopErp = 0.8f;
    for (int axis = 0; axis < 6; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);
}

}  // namespace engine
