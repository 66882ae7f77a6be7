#include "engine/physics/ExactHit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The stretch of the ray inside all slabs clipped so far, starting as the whole line; `axis` is
// the one whose face is entered last.
struct Slab {
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    int axis = -1;
};

// Narrows the slab interval by one axis; false when the ray misses that axis's slab.
bool ClipAxis(double origin, double dir, double half, int axis, Slab& s) {
    // A parallel ray is inside this slab for its whole length or never, and dividing by zero must
    // be avoided.
    if (dir == 0.0) return std::abs(origin) <= half;
    double t0 = (-half - origin) / dir, t1 = (half - origin) / dir;
    // A ray heading down the axis meets the +half face first. From 3 with direction -1 and half 1,
    // t is 4 and 2, swapped to enter at 2 and leave at 4.
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > s.enter) {
        s.enter = t0;
        s.axis = axis;
    }
    s.exit = std::min(s.exit, t1);
    return s.enter <= s.exit;
}

}  // namespace

std::optional<SurfaceHit> RayBox(const WorldRay& ray, const glm::dvec3& centre, const glm::dquat& rotation,
                                 const glm::dvec3& half) {
    const glm::dquat inv = glm::inverse(rotation);
    const glm::dvec3 o = inv * (ray.origin - centre), d = inv * ray.direction;
    Slab s;
    for (int i = 0; i < 3; ++i)
        if (!ClipAxis(o[i], d[i], half[i], i, s)) return std::nullopt;
    if (s.axis < 0 || s.enter < 0.0) return std::nullopt;  // parallel to every face, or starts inside
    glm::dvec3 n(0.0);
    // The entered face looks against the ray, so its normal has the opposite sign on that axis.
    n[s.axis] = d[s.axis] > 0.0 ? -1.0 : 1.0;
    return SurfaceHit{s.enter, rotation * n};
}

std::optional<SurfaceHit> RaySphere(const WorldRay& ray, const glm::dvec3& centre, double radius) {
    const glm::dvec3 oc = ray.origin - centre;
    const double b = glm::dot(oc, ray.direction);
    const double c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0) return std::nullopt;
    // The unit direction makes the quadratic's leading factor 1. Aimed at the centre from 5 away
    // with radius 1: b = -5, c = 24, disc = 1, so t = 4.
    const double disc = b * b - c;
    if (disc < 0.0) return std::nullopt;
    const double t = -b - std::sqrt(disc);
    if (t < 0.0) return std::nullopt;
    return SurfaceHit{t, glm::normalize(ray.At(t) - centre)};
}

std::optional<TriangleHit> RayTriangle(const WorldRay& ray, const glm::dvec3& a, const glm::dvec3& b,
                                       const glm::dvec3& c) {
    const glm::dvec3 e1 = b - a, e2 = c - a;
    const glm::dvec3 p = glm::cross(ray.direction, e2);
    const double det = glm::dot(e1, p);
    const glm::dvec3 n = glm::cross(e1, e2);
    if (det == 0.0 || glm::dot(n, n) == 0.0) return std::nullopt;
    const glm::dvec3 s = ray.origin - a;
    const glm::dvec3 q = glm::cross(s, e1);
    TriangleHit hit;
    // Möller-Trumbore: Cramer's rule on the two edges. The first corner's weight is 1 - w1 - w2,
    // and the caller decides whether the point lies inside.
    hit.w1 = glm::dot(s, p) / det;
    hit.w2 = glm::dot(ray.direction, q) / det;
    hit.distance = glm::dot(e2, q) / det;
    if (hit.distance < 0.0) return std::nullopt;
    const glm::dvec3 unit = glm::normalize(n);
    hit.normal = glm::dot(unit, ray.direction) > 0.0 ? -unit : unit;
    return hit;
}

}  // namespace engine
