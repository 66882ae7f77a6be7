#pragma once
// The broadphase part of PhysicsWorld::Raycast: a walk along the ray through the broadphase's two trees
// (moving and fixed objects), nearest box first, that hands out the collision objects on the ray's
// layers whose bounds the ray meets, one at a time. Each step is told how far the ray still reaches
// (the nearest hit so far) and skips every box that begins beyond that, so that the walk ends soon
// after the nearest hit instead of gathering everything along the ray.
//
// The boxes are tested in float and err on the side of a meeting (every box grows by a few float steps
// of the coordinates along the ray), so an object may come that the ray only just misses; its own ray
// cast then decides.
#include <cstddef>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Pose.h"

class btCollisionObject;
class btVector3;
struct btDbvtBroadphase;
struct btDbvtNode;

namespace engine {

class RayCandidates {
public:
    struct Pending {
        const btDbvtNode* node = nullptr;
        float enter = 0.0f;  // where the ray enters the node's box
    };
    // Walks the ray's first `length` units. `stack` is scratch; the caller keeps it for its capacity.
    // The broadphase must not change during the walk.
    RayCandidates(const btDbvtBroadphase& broadphase, const WorldRay& ray, double length, LayerMask mask,
                  std::vector<Pending>& stack);

    // The next object whose bounds the ray enters within `reach` (at most the length), or nullptr when
    // there is none left. An object comes once at most.
    const btCollisionObject* Next(double reach);

private:
    // Where the ray enters the box [lo, hi] (grown a little), when it does before `reach`.
    bool Enters(const btVector3& lo, const btVector3& hi, float reach, float& enter) const;
    // The same for two nodes' boxes at once: bit 0 for `a`, bit 1 for `b`.
    unsigned EntersBoth(const btDbvtNode& a, const btDbvtNode& b, float reach, float (&enter)[2]) const;
    void Push(const btDbvtNode* node, float enter);
    void Grow();

    float length_;
    LayerMask mask_;
    std::vector<Pending>& stack_;
    std::size_t depth_ = 0;
    // The ray in float, lane by lane x, y, z and a spare: its origin, the inverse of its direction (a
    // large finite number for a zero component, so that no 0 * infinity makes a NaN), and the growth of
    // the boxes.
    alignas(16) float origin_[4], inverse_[4], pad_[4];
};

}  // namespace engine
