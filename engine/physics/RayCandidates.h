#pragma once
// The broadphase part of PhysicsWorld::Raycast: the collision objects on the ray's layers whose bounds
// the ray meets within its length, sorted by where it enters them, so that the casts can go nearest
// first and stop at the first object whose bounds begin beyond the nearest hit so far.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Pose.h"

class btCollisionObject;

namespace engine {

struct RayCandidate {
    const btCollisionObject* object = nullptr;
    double enter = 0.0;  // where the ray enters the object's bounds
};

class RayCandidates final : public btBroadphaseRayCallback {
public:
    // Collects into `out` (cleared first) for the ray's first `length` units.
    RayCandidates(const WorldRay& ray, double length, LayerMask mask, std::vector<RayCandidate>& out);
    bool process(const btBroadphaseProxy* proxy) override;
    void Sort();

private:
    WorldRay ray_;
    double length_;
    LayerMask mask_;
    std::vector<RayCandidate>& out_;
};

}  // namespace engine
