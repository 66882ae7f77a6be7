#pragma once
// One vertex of a soft body: a damped spring that pulls its world position toward a target each physics
// step (explicit: the force uses the position before the move). It snaps onto the target once velocity
// and force have all but died out.
#include "engine/core/Math.h"

struct SoftbodyVertex {
    int id = 0;                      // index of its mesh vertex
    engine::Vec3 position{0, 0, 0};  // world
    engine::Vec3 velocity{0, 0, 0};  // world units per physics step
    engine::Vec3 force{0, 0, 0};     // of the last step

    SoftbodyVertex(int i, const engine::Vec3& p) : id(i), position(p) {}
    void Shake(const engine::Vec3& target, float mass, float stiffness, float damping);
};
