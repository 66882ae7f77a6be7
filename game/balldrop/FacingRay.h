#pragma once
// Ray casts that see a surface only from the side its faces look out of. Mesh colliders are two-sided,
// so a ray that starts inside a ring would stop on the ring's far face from within; the ball must
// neither stand on that face nor mistake it for the ring below.
#include <array>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Raycast.h"

namespace engine {
class PhysicsWorld;
}  // namespace engine

namespace game {

// Whether the hit triangle's front face looks toward a ray travelling along `direction`. Hits that name
// no triangle (boxes, spheres, hulls) count as facing.
bool FacesRay(const engine::RaycastHit& hit, const engine::Vec3& direction);

// The nearest hit within `maxDistance` whose face looks toward the ray; faces met from behind are passed
// through. False when there is none.
bool CastFacing(engine::PhysicsWorld& world, const engine::Vec3& origin, const engine::Vec3& direction,
                float maxDistance, engine::LayerMask mask, engine::RaycastHit& hit);

// The points a round body looks for support under: its centre first, then eight round it across
// `direction`, on the octagon that holds its circle of `radius` (world units), so that a straight edge
// passing under the circle passes under one of them. A radius of 0 or less gives the centre alone.
struct Footprint {
    static constexpr int kMost = 9;
    std::array<engine::Vec3, kMost> points{};
    int count = 1;
};
Footprint FootprintOf(const engine::Vec3& centre, const engine::Vec3& direction, float radius);

// What a footprint's facing casts (CastFacing, each up to `maxDistance`) meet on `layer`; a point whose
// nearest hit is on another layer meets nothing.
struct FootHold {
    bool any = false;            // some point met the layer
    bool centre = false;         // the centre did
    engine::RaycastHit nearest;  // the nearest of the points' hits
    engine::RaycastHit underCentre;
};
FootHold CastFootprint(engine::PhysicsWorld& world, const Footprint& foot, const engine::Vec3& direction,
                       float maxDistance, engine::LayerMask mask, int layer);

}  // namespace game
