#pragma once
// Exact ray intersections in double precision, for the hit that Bullet has found approximately.
// Distances are along the ray's unit direction; normals are unit length and face the ray's origin.
#include <optional>

#include "engine/physics/Pose.h"

namespace engine {

// How far the float searches that come before an exact hit look: a little past `distance`, so that a
// surface lying exactly there is found and the exact distance decides.
inline double SearchReach(double distance) {
    return distance * (1.0 + 1e-4) + 1e-4;
}

struct SurfaceHit {
    double distance = 0.0;
    glm::dvec3 normal{0.0};
};

// An oriented box of half extents `half` around `centre`. A ray that starts inside does not hit it.
std::optional<SurfaceHit> RayBox(const WorldRay& ray, const glm::dvec3& centre, const glm::dquat& rotation,
                                 const glm::dvec3& half);

// A sphere. A ray that starts inside does not hit it.
std::optional<SurfaceHit> RaySphere(const WorldRay& ray, const glm::dvec3& centre, double radius);

struct TriangleHit {
    double distance = 0.0;
    double w1 = 0.0, w2 = 0.0;  // barycentric weights of the second and third corner
    glm::dvec3 normal{0.0};
};

// The ray against the plane of triangle (a, b, c), both sides, with the barycentric weights of the point
// (outside the triangle when they leave [0, 1]). Nothing when the ray runs parallel to the plane, the
// triangle has no area or the plane lies behind the origin.
std::optional<TriangleHit> RayTriangle(const WorldRay& ray, const glm::dvec3& a, const glm::dvec3& b,
                                       const glm::dvec3& c);

}  // namespace engine
