#include "game/toybody/SoftbodyVertex.h"

namespace {
constexpr float kAtRest = 0.001f;
}  // namespace

void SoftbodyVertex::Shake(const engine::Vec3& target, float mass, float stiffness, float damping) {
    force = (target - position) * stiffness;
    velocity = (velocity + force / mass) * damping;
    position += velocity;
    if (glm::length(velocity + force + force / mass) < kAtRest) position = target;
}
