/*
 * Pairs each physics component class with a hand-written string in the caller's registry and keeps
 * no state of its own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A new component type needs both its include above and a line here; renaming a class does not
// change its registered string.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.RegisterDescribed<BoxCollider>("BoxCollider");
    registry.RegisterDescribed<SphereCollider>("SphereCollider");
    registry.RegisterDescribed<MeshCollider>("MeshCollider");
    registry.RegisterDescribed<RigidBody>("RigidBody");
    registry.RegisterDescribed<SpringJoint>("SpringJoint");
    registry.RegisterDescribed<CharacterJoint>("CharacterJoint");
    registry.RegisterDescribed<FixedJoint>("FixedJoint");
}

}  // namespace engine
