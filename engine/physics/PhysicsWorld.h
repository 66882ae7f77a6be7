#pragma once
// The physics service of the host: colliders, rigid bodies and joints register with it while they are
// enabled on active objects; it answers ray casts and line casts and runs the simulation step.
// Reach it from a component with services().Get<PhysicsWorld>(), from static game code with Current().
// Added by InstallPhysics(Host&). Only the thread that owns the host's services may use it, like every
// host service (Services.h); checking builds abort on a lookup from any other.
//
// What syncs when: before every query and every simulation step, every collider whose object moved,
// turned or was scaled (Transform::Version) since the last sync, and every changed setting, is brought
// up to date; so a ray cast right after code turned an object, even inside the same physics step, hits
// it where it now is. After each step, dynamic bodies write their pose back to their objects.
#include <limits>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Raycast.h"
#include "engine/scene/Services.h"

namespace engine {

class Collider;
class Joint;
class Log;
class MeshShapeCache;
class RigidBody;

class PhysicsWorld final : public Service {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics service of the running host; throws std::logic_error when there is none.
    static PhysicsWorld& Current();

    // The nearest hit of a ray from `origin` along `direction` (any length but zero) within `maxDistance`
    // world units (kUnlimited for no limit) on colliders whose object's layer is in `mask`. A ray that
    // starts inside a box or sphere does not hit it; mesh colliders are hit from either side.
    // False (and `hit` untouched) when nothing is hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit);
    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
    // The nearest hit on the segment from `from` to `to`.
    bool Linecast(const Vec3& from, const Vec3& to, LayerMask mask, RaycastHit& hit);

    // One simulation step of `seconds` (the host's fixed step): sync, simulate, write poses back.
    void Step(float seconds);
    Vec3 Gravity() const;
    void SetGravity(const Vec3& g);  // default (0, -9.81, 0)

    // --- used by colliders, rigid bodies and joints -------------------------------------------------
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);
    void Add(Joint& j);
    void Remove(Joint& j);
    void Changed(const Collider& c);  // a setting changed: rebuilt before the next query or step
    void Changed(const RigidBody& b);
    MeshShapeCache& Meshes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
