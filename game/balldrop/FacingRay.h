#pragma once
// Ray casts that see a surface only from the side its faces look out of. Mesh colliders are two-sided,
// so a ray that starts inside a ring would stop on the ring's far face from within; the ball must
// neither stand on that face nor mistake it for the ring below.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class PhysicsWorld;
struct RaycastHit;
}  // namespace engine

namespace game {

// Whether the hit triangle's front face looks toward a ray travelling along `direction`. Hits that name
// no triangle (boxes, spheres, hulls) count as facing.
bool FacesRay(const engine::RaycastHit& hit, const engine::Vec3& direction);

// The nearest hit within `maxDistance` whose face looks toward the ray; faces met from behind are passed
// through. False when there is none.
bool CastFacing(engine::PhysicsWorld& world, const engine::Vec3& origin, const engine::Vec3& direction,
                float maxDistance, engine::LayerMask mask, engine::RaycastHit& hit);

}  // namespace game
