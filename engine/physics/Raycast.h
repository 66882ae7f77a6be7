#pragma once
// The result of a ray cast or line cast (PhysicsWorld::Raycast, PhysicsWorld::Linecast).
// The pointers stay valid until the end of the frame in which the cast ran (destruction takes effect
// then); keep a Ref<> to hold on to the hit object longer.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};    // world position of the hit
    Vec3 normal{0, 0, 0};   // unit surface normal at the hit, facing the ray's origin
    float distance = 0.0f;  // world units from the ray's origin to the point
    Collider* collider = nullptr;
    // On a mesh collider: the (u, v) of the hit, interpolated from the mesh's uvs over the hit triangle
    // (barycentric); (0, 0) on other colliders and on meshes without uvs.
    Vec2 textureCoord{0, 0};
    int triangleIndex = -1;  // the hit triangle of a mesh collider, else -1

    GameObject* gameObject() const;  // the collider's object, or nullptr without a hit
    Transform* transform() const;
    RigidBody* rigidbody() const;  // the rigid body that simulates the collider, or nullptr
};

}  // namespace engine
