#pragma once
// One vertex of a soft body: a damped spring that pulls its world position toward a target each physics
// step (explicit: the force uses the position before the move). It snaps onto the target once velocity
// and force have all but died out.
#include "engine/core/Math.h"

// The constants of one step, shared by every vertex of a body. Worked out once per step, they give the
// very results of the plain formulas: force / mass becomes a product only where 1 / mass is exact (mass
// a power of two), and the rest test compares the squared length with the least square whose rounded
// root reaches the threshold.
struct SpringStep {
    float mass;
    float stiffness;
    float damping;
    float inverseMass;  // 1 / mass, used only when exact
    bool exactInverse;
    float atRestSquared;  // a squared length below this has a root below the rest threshold

    SpringStep(float mass, float stiffness, float damping);
};

// The step of one vertex on its three axes, given its target: the one formula of the soft body, used
// by SoftbodyVertex::Shake and by SoftbodyVertices for a whole mesh at once. `kExact` is the step's
// exactInverse (a template argument, so that a loop over vertices has no branch on it). Each line is
// the vector formula's own arithmetic, axis by axis, in the same order.
template <bool kExact>
inline void ShakeAxes(const SpringStep& k, float tx, float ty, float tz, float& px, float& py, float& pz,
                      float& vx, float& vy, float& vz, float& fx, float& fy, float& fz) {
    fx = (tx - px) * k.stiffness;
    fy = (ty - py) * k.stiffness;
    fz = (tz - pz) * k.stiffness;
    const float ax = kExact ? fx * k.inverseMass : fx / k.mass;
    const float ay = kExact ? fy * k.inverseMass : fy / k.mass;
    const float az = kExact ? fz * k.inverseMass : fz / k.mass;
    vx = (vx + ax) * k.damping;
    vy = (vy + ay) * k.damping;
    vz = (vz + az) * k.damping;
    px += vx;
    py += vy;
    pz += vz;
    const float rx = vx + fx + ax, ry = vy + fy + ay, rz = vz + fz + az;
    const bool still = rx * rx + ry * ry + rz * rz < k.atRestSquared;
    px = still ? tx : px;
    py = still ? ty : py;
    pz = still ? tz : pz;
}

struct SoftbodyVertex {
    static constexpr float kAtRest = 0.001f;  // length of velocity + force + force / mass

    int id = 0;                      // index of its mesh vertex
    engine::Vec3 position{0, 0, 0};  // world
    engine::Vec3 velocity{0, 0, 0};  // world units per physics step
    engine::Vec3 force{0, 0, 0};     // of the last step

    SoftbodyVertex(int i, const engine::Vec3& p) : id(i), position(p) {}
    SoftbodyVertex(int i, const engine::Vec3& p, const engine::Vec3& v, const engine::Vec3& f)
        : id(i), position(p), velocity(v), force(f) {}
    void Shake(const engine::Vec3& target, float mass, float stiffness, float damping) {
        Shake(target, SpringStep(mass, stiffness, damping));
    }
    void Shake(const engine::Vec3& target, const SpringStep& k) {
        auto step = k.exactInverse ? &ShakeAxes<true> : &ShakeAxes<false>;
        step(k, target.x, target.y, target.z, position.x, position.y, position.z, velocity.x, velocity.y,
             velocity.z, force.x, force.y, force.z);
    }
};
