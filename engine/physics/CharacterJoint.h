#pragma once
// A ball-and-socket joint with limits, as for a limb: the connected body stays tied at the anchor and
// may turn relative to this body by -20..70 degrees about the x (twist) axis and up to 40 degrees about
// y and about z (swing), axes of this object as they were when the joint was built.
// Scene field: "connectedBody".
#include "engine/physics/Joint.h"

namespace engine {

template <class T>
class TypeBuilder;

class CharacterJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& rest,
                                                      bool toWorld) const override;
    static void Describe(TypeBuilder<CharacterJoint>& t);
};

}  // namespace engine
