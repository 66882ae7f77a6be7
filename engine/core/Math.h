#pragma once
// Vectors and rotations. Angles are degrees. Euler angles (x, y, z) rotate z degrees about the z axis,
// then x about the x axis, then y about the y axis. World axes: y up, z forward, x right
// (left-handed, like the phone build's content).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kForward{0, 0, 1};

// The rotation of Euler angles in degrees, applied z, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& q);
// A rotation of `degrees` about a unit axis.
Quat AngleAxis(float degrees, const Vec3& axis);
// The angle in degrees between two rotations, 0..180.
float Angle(const Quat& a, const Quat& b);
// The rotation whose forward (+z) axis points along `forward` and whose up is as close to `up` as
// possible. A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// A rotation with all four components zero counts as the identity (content may hold one).
Quat Normalized(const Quat& q);

// Linear interpolations; t is clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
// Spherical interpolation of two vectors taken from the origin: the direction turns by t of the angle
// between them and the length moves by t from one length to the other; t is clamped to [0, 1].
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
// Spherical interpolation of rotations along the shorter arc; t is clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Hermite smoothstep from `from` to `to` at t in [0, 1].
float SmoothStep(float from, float to, float t);
// Critically damped smoothing toward `target` within about `smoothTime` seconds; `velocity` is the
// caller's running velocity, updated in place. No speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);

// Transforms a point by a position, rotation and scale (scale first, then rotation, then position).
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace engine
