#include "engine/physics/RayCandidates.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ObjectProxy.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Where the ray enters the box [lo, hi] within `length`, or a negative number when it does not.
double Entry(const WorldRay& ray, double length, const btVector3& lo, const btVector3& hi) {
    double enter = 0.0, exit = length;
    for (int i = 0; i < 3; ++i) {
        const double o = ray.origin[i], d = ray.direction[i];
        if (d == 0.0) {
            if (o < lo[i] || o > hi[i]) return -1.0;
            continue;
        }
        double t0 = (lo[i] - o) / d, t1 = (hi[i] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.0;
    }
    return enter;
}

}  // namespace

RayCandidates::RayCandidates(const WorldRay& ray, double length, LayerMask mask,
                             std::vector<RayCandidate>& out)
    : ray_(ray), length_(length), mask_(mask), out_(out) {
    out_.clear();
    // What Bullet's tree walk expects: the inverse direction of the unit ray, its signs and its length.
    const btVector3 dir = ToBt(ray.direction);
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = static_cast<btScalar>(length);
}

bool RayCandidates::process(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const ObjectProxy*>(object->getUserPointer());
    if (!owner || !mask_.Contains(owner->Object().Layer())) return true;
    const double enter = Entry(ray_, length_, proxy->m_aabbMin, proxy->m_aabbMax);
    if (enter >= 0.0) out_.push_back({object, enter});
    return true;
}

void RayCandidates::Sort() {
    std::sort(out_.begin(), out_.end(),
              [](const RayCandidate& a, const RayCandidate& b) { return a.enter < b.enter; });
}

}  // namespace engine
