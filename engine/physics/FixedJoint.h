#pragma once
// Holds the connected body in the pose it had, relative to this body, when the joint was built.
// Scene field: "connectedBody".
#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class TypeBuilder;

class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& rest,
                                                      bool toWorld) const override;
    static void Describe(TypeBuilder<FixedJoint>& t);
};

}  // namespace engine
