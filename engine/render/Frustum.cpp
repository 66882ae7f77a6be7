#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

namespace {
// Room beyond each plane, in world units plus a share of the magnitudes compared, for the rounding of
// this test against the GL's own clipping.
constexpr float kMargin = 1e-3f;
constexpr float kRelativeMargin = 1e-5f;

Vec4 Row(const Mat4& m, int r) {
    return {m[0][r], m[1][r], m[2][r], m[3][r]};
}
}  // namespace

// A clip-space point is drawn when -w <= x, y, z <= w: each bound is one plane (Gribb and Hartmann).
Frustum::Frustum(const Mat4& m) {
    const Vec4 w = Row(m, 3);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = w + Row(m, axis);
        planes_[2 * axis + 1] = w - Row(m, axis);
    }
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::MayShow(const Vec3& min, const Vec3& max) const {
    for (const Vec4& p : planes_) {
        // The box's corner farthest inside this plane.
        const Vec3 corner(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
        const float along = glm::dot(Vec3(p), corner);
        if (along + p.w < -(kMargin + kRelativeMargin * (std::abs(along) + std::abs(p.w)))) return false;
    }
    return true;
}

}  // namespace engine
