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

template <class T>
static void Add(TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterPhysicsTypes(TypeRegistry& registry) {
    Add<BoxCollider>(registry, "BoxCollider");
    Add<SphereCollider>(registry, "SphereCollider");
    Add<MeshCollider>(registry, "MeshCollider");
    Add<RigidBody>(registry, "RigidBody");
    Add<SpringJoint>(registry, "SpringJoint");
    Add<CharacterJoint>(registry, "CharacterJoint");
    Add<FixedJoint>(registry, "FixedJoint");
}

}  // namespace engine
