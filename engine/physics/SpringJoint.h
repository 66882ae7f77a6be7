#pragma once
// A spring that pulls the connected body back to where it was, relative to this body, when the joint
// was built: force `spring` (newtons per unit of stretch) in every direction, slowed by `damper`
// (newtons per unit of relative speed). Rotations stay free. Springs too stiff for the physics step are
// softened to what it can carry (stiffness at most m / (16 dt^2), damper at most m / dt, m the lighter
// body's mass), so a rig stays stable at 0.02 s.
// Scene fields: "connectedBody", "spring" (default 10), "damper" (default 0.2).
#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpringJoint : public Joint {
public:
    float spring = 10.0f;
    float damper = 0.2f;

    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& rest,
                                                      bool toWorld) const override;
    void Tune(btTypedConstraint& c) const override;
    static void Describe(TypeBuilder<SpringJoint>& t);
};

}  // namespace engine
