/*
 * Builds rotations, interpolations and transforms on top of glm, in degrees at the interface and
 * radians inside. Most of the branches handle inputs where the plain formula breaks down, such as
 * zero lengths, parallel or opposite vectors and rounding past 1. The rotation functions pass
 * their input through Normalized, so a zero quaternion acts as the identity there, but TRS uses
 * its rotation as given.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The axis may have any length except zero, which cannot be normalized.
Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

Quat EulerToQuat(const Vec3& d) {
    // The rightmost factor acts first, which gives the order z, x, y.
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

static float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0; a negative
    // zero also becomes plain 0.
    return (w >= 360.0f || w == 0.0f) ? 0.0f : w;
}

// R = Ry * Rx * Rz, so m[2][1] (row 1, column 2 in row-major terms) is -sin(x).
Vec3 QuatToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(Normalized(q));
    const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y = 0.0f, z = 0.0f;
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line, so z stays 0 and y takes
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float dot = std::min(std::abs(glm::dot(Normalized(a), Normalized(b))), 1.0f);
    // So close to 1 the float result is mostly rounding noise; angles below about 0.16 degrees
    // count as 0.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-9f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // When `up` is parallel to `forward` the cross product vanishes, so another axis that is not
    // parallel takes its place.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The columns are where the x, y and z axes end up.
    return glm::quat_cast(glm::mat3(r, u, f));
}

Quat Normalized(const Quat& q) {
    const float len = glm::length(q);
    return len < 1e-12f ? Quat(1, 0, 0, 0) : q / len;
}

float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    // A zero vector has no direction to turn from or to.
    if (la < 1e-9f || lb < 1e-9f) return Lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
    Vec3 dir = na;
    if (angle > 1e-6f) {
        Vec3 axis = glm::cross(na, nb);
        // Opposite vectors have no single plane to turn in, so one is chosen: from +z to -z the
        // path goes through +y.
        if (glm::length(axis) < 1e-9f) axis = glm::cross(na, std::abs(na.y) < 0.99f ? kUp : kRight);
        dir = glm::angleAxis(angle * t, glm::normalize(axis)) * na;
    }
    return dir * (la + (lb - la) * t);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(Normalized(a), Normalized(b), Clamp01(t)); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Slow at both ends: t = 0.25 becomes 0.15625, while 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // No time has passed, so velocity is kept and the division further down cannot be by zero.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x and stays between 0 and 1 for any positive x, so a long frame cannot make
    // the motion blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the target from either side; the result then stops on the
    // target with velocity 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns makes the scale act before the rotation, along the object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace engine
