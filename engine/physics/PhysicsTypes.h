#pragma once
// Registers the physics component types: "BoxCollider", "SphereCollider", "MeshCollider", "RigidBody",
// "SpringJoint", "CharacterJoint", "FixedJoint".
namespace engine {
class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace engine
