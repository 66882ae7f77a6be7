/*
 * Answers ray casts and steps the simulation over a Bullet world that is brought up to date on
 * demand. Adding, removing or changing a collider or body edits or flags its object's proxy, and
 * the next Raycast or Step syncs the flagged proxies first. Joints are kept as links beside the
 * proxies and synced in Step. A cast is checked, cut at the world's bounds, then walked over
 * candidate objects for the nearest hit.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExactHit.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/ObjectProxy.h"
#include "engine/physics/ProxyTable.h"
#include "engine/physics/RayCandidates.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Room around the world's box when an unlimited ray is cut to it.
constexpr double kBoundsSlack = 1.0;

// The distance at which a ray leaves the box [lo, hi], or nothing when it never meets the box.
std::optional<double> ExitDistance(const WorldRay& ray, const glm::dvec3& lo, const glm::dvec3& hi) {
    // Narrows the stretch of the ray that lies inside all three slabs. From x = -5 along +x, a box
    // from -1 to 1 gives enter 4 and exit 6, so 6 is returned. A box behind the origin gives a
    // negative exit, below enter's starting 0, and counts as a miss.
    double enter = 0.0, exit = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (ray.direction[i] == 0.0) {
            // A ray parallel to this slab is inside it for its whole length or never, so no
            // division by zero is needed.
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        // The exit only cuts the search short, with room to spare, so the rounding of a product is fine.
        const double inverse = 1.0 / ray.direction[i];
        double t0 = (lo[i] - ray.origin[i]) * inverse, t1 = (hi[i] - ray.origin[i]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit) return std::nullopt;
    return exit;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Log& l)
        : log(l), proxies(bullet.Dynamics(), [this](btRigidBody& b) { ReleaseJoints(b); }) {}

    Log& log;
    BulletWorld bullet;
    MeshShapeCache meshes;
    ProxyTable proxies;
    std::vector<std::unique_ptr<JointLink>> joints;
    std::vector<RayCandidates::Pending> rayStack;  // scratch of Raycast, kept for its capacity

    void ReleaseJoints(const btRigidBody& body) {
        for (auto& j : joints) j->Release(body);
    }

    // The nearest hit within `maxDistance` on the objects whose bounds the ray's first `length` units
    // meet; the walk skips every object whose bounds begin beyond the nearest hit so far.
    bool Nearest(const WorldRay& ray, double length, double maxDistance, LayerMask mask, RaycastHit& hit) {
        RayCandidates walk(bullet.Broadphase(), ray, length, mask, rayStack);
        bool found = false;
        while (const btCollisionObject* object =
                   walk.Next(found ? static_cast<double>(hit.distance) : length)) {
            auto* proxy = static_cast<ObjectProxy*>(object->getUserPointer());
            RaycastHit h;
            // Until something is hit the caller's limit applies, not `length`, which only bounds
            // the search; afterwards the best distance so far does.
            if (!proxy->Raycast(*object, ray, found ? static_cast<double>(hit.distance) : maxDistance, h))
                continue;
            // On equal distances the hit found first stays.
            if (found && h.distance >= hit.distance) continue;
            hit = h;
            found = true;
        }
        return found;
    }
};

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}

PhysicsWorld::~PhysicsWorld() {
    // The proxies' callback walks `joints`, a later member that would otherwise be destroyed
    // before `proxies`. Emptying both here, joints first, means a callback made while the proxies
    // go finds an empty but live vector.
    impl_->joints.clear();
    impl_->proxies.Clear();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Services::Current().Get<PhysicsWorld>();
}

MeshShapeCache& PhysicsWorld::Meshes() {
    return impl_->meshes;
}

// --- membership -----------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    impl_->proxies.Of(c.gameObject()).Add(c);
    impl_->proxies.Flag(c.gameObject());
}

void PhysicsWorld::Remove(Collider& c) {
    if (ObjectProxy* p = impl_->proxies.Find(c.gameObject())) {
        p->Remove(c);
        impl_->proxies.Flag(c.gameObject());
        // Comes last, because it may destroy the proxy that `p` points to and drop the entry that
        // Flag looks up.
        impl_->proxies.ForgetIfEmpty(*p);
    }
}

void PhysicsWorld::Add(RigidBody& b) {
    ObjectProxy& p = impl_->proxies.Of(b.gameObject());
    if (p.Body() && p.Body() != &b) {
        impl_->log.Error(
            "RigidBody on '" + b.gameObject().Path() +
            "': the object already has a rigid body; remove one of them (this one does nothing)");
        return;
    }
    p.SetBody(&b);
    impl_->proxies.Flag(b.gameObject());
}

void PhysicsWorld::Remove(RigidBody& b) {
    ObjectProxy* p = impl_->proxies.Find(b.gameObject());
    // A second body refused by Add was never set in the proxy, so removing it must leave the first
    // one in place.
    if (!p || p->Body() != &b) return;
    p->SetBody(nullptr);
    impl_->proxies.Flag(b.gameObject());
    impl_->proxies.ForgetIfEmpty(*p);
}

void PhysicsWorld::Changed(const Collider& c) {
    impl_->proxies.Flag(c.gameObject());
}

void PhysicsWorld::Changed(const RigidBody& b) {
    impl_->proxies.Flag(b.gameObject());
}

void PhysicsWorld::Add(Joint& j) {
    impl_->joints.push_back(std::make_unique<JointLink>(impl_->bullet.Dynamics(), impl_->log, j));
}

void PhysicsWorld::Remove(Joint& j) {
    std::erase_if(impl_->joints, [&](const std::unique_ptr<JointLink>& l) { return &l->joint() == &j; });
}

// --- simulation -----------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    impl_->proxies.Sync();
    // Joints follow the proxies, so that each link works from bodies already synced for this step.
    for (auto& j : impl_->joints) j->Sync();
    // With zero substeps allowed, Bullet takes a single step of the full time: 0.02 advances the
    // world by 0.02 at once.
    impl_->bullet.Dynamics().stepSimulation(seconds, 0, seconds);
    impl_->proxies.WriteBack();
}

Vec3 PhysicsWorld::Gravity() const {
    return FromBt(impl_->bullet.Dynamics().getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->bullet.Dynamics().setGravity(ToBt(g));
}

// --- queries --------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
    const glm::dvec3 dir(direction);
    const double length = glm::length(dir);
    // The negated comparisons also turn away NaN, while an infinite limit passes.
    if (!(length > 0.0) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    impl_->proxies.Sync();
    // A unit direction makes distances world units: direction (0, 0, 2) with a limit of 5 reaches
    // 5 units, not 10.
    const WorldRay ray{glm::dvec3(origin), dir / length};
    // An unlimited ray ends where it leaves the box around everything.
    btVector3 lo, hi;
    impl_->bullet.Bounds(lo, hi);
    const auto exit =
        ExitDistance(ray, glm::dvec3(FromBt(lo)) - kBoundsSlack, glm::dvec3(FromBt(hi)) + kBoundsSlack);
    if (!exit) return false;
    // An unlimited ray that leaves the box at 6 is searched to SearchReach(6), while its hits are
    // still judged against the caller's own limit.
    return impl_->Nearest(ray, SearchReach(std::min(static_cast<double>(maxDistance), *exit)), maxDistance,
                          mask, hit);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    return Raycast(ray.origin, ray.direction, maxDistance, mask, hit);
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, LayerMask mask, RaycastHit& hit) {
    const Vec3 d = to - from;
    // Equal end points give a zero direction, which Raycast answers with false.
    return Raycast(from, d, glm::length(d), mask, hit);
}

}  // namespace engine
