/*
 * Maps latitude and longitude to points and normals on a tapered ellipsoid, and tests whether a
 * point is inside it. The shape is worked out in its own frame, then turned by the matrix that
 * Orient stores and that Point, Normal and Contains share.
 */
#include "tools/kit/Ellipsoid.h"

#include <cmath>

#include "engine/core/Math.h"

namespace swirlkit::kit {

namespace {

glm::vec3 Local(const Ellipsoid& e, float lat, float lon) {
    const float a = glm::radians(lat), o = glm::radians(lon);
    const float s = 1.0f - e.taper * std::sin(a);
    return {e.radii.x * s * std::cos(a) * std::sin(o), e.radii.y * std::sin(a), e.radii.z * s * std::cos(a) * std::cos(o)};
}

// The gradient of F(q) = (qx / (rx s))^2 + (qy / ry)^2 + (qz / (rz s))^2 with s = 1 - taper qy / ry.
glm::vec3 Gradient(const Ellipsoid& e, glm::vec3 q) {
    const glm::vec3 r = e.radii;
    // On the surface q.y / r.y is sin(lat), so this is the same s that Local used. Because s
    // changes with height, the y part below gains a taper term, which tips normals on the sides.
    const float s = 1.0f - e.taper * q.y / r.y;
    const float side = q.x * q.x / (r.x * r.x) + q.z * q.z / (r.z * r.z);
    return {2.0f * q.x / (r.x * r.x * s * s), 2.0f * q.y / (r.y * r.y) + 2.0f * side * e.taper / (r.y * s * s * s),
            2.0f * q.z / (r.z * r.z * s * s)};
}

}  // namespace

void Ellipsoid::Orient() {
    const glm::vec3 up(0.0f, 1.0f, 0.0f), a = glm::normalize(axis);
    const glm::quat spinQ = engine::AngleAxis(spin, up);
    const glm::vec3 k = glm::cross(up, a);
    const float c = glm::dot(up, a);
    glm::quat tilt(1.0f, 0.0f, 0.0f, 0.0f);
    // The cross product vanishes when the axis points straight up or straight down. Up needs no
    // tilt; down gets a half turn about x.
    if (glm::length(k) > 1e-6f)
        tilt = engine::AngleAxis(glm::degrees(std::atan2(glm::length(k), c)), glm::normalize(k));
    else if (c < 0.0f)
        tilt = engine::AngleAxis(180.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    turn_ = glm::mat3_cast(tilt * spinQ);
}

glm::vec3 Ellipsoid::Point(float lat, float lon) const { return center + Rotation() * Local(*this, lat, lon); }

glm::vec3 Ellipsoid::Normal(float lat, float lon) const {
    glm::vec3 g = Gradient(*this, Local(*this, lat, lon));
    if (glm::length(g) < 1e-9f) g = glm::vec3(0.0f, lat < 0.0f ? -1.0f : 1.0f, 0.0f);
    return glm::normalize(Rotation() * g);
}

bool Ellipsoid::Contains(glm::vec3 p, float margin) const {
    const glm::vec3 q = glm::transpose(Rotation()) * (p - center);
    const float t = q.y / radii.y;
    // Leaving here beyond the poles also keeps s above zero below, as long as taper is within
    // -1..1.
    if (std::abs(t) >= 1.0f) return false;
    const float s = 1.0f - taper * t;
    const float f = q.x * q.x / (radii.x * radii.x * s * s) + t * t + q.z * q.z / (radii.z * radii.z * s * s);
    return f < 1.0f - margin;
}

Ellipsoid Ellipsoid::Mirrored() const {
    Ellipsoid m = *this;
    m.center.x = -center.x;
    m.axis.x = -axis.x;
    // A reflection reverses the sense of rotation, so a spin of 30 becomes -30.
    m.spin = -spin;
    m.Orient();
    return m;
}

}  // namespace swirlkit::kit
