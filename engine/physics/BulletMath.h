#pragma once
// Conversions between the engine's glm types and Bullet's. Both use the same quaternion and
// cross-product formulas, so the engine's left-handed convention carries through unchanged.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"
#include "engine/physics/Pose.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btVector3 ToBt(const glm::dvec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btQuaternion ToBt(const glm::dquat& q) {
    return {static_cast<btScalar>(q.x), static_cast<btScalar>(q.y), static_cast<btScalar>(q.z),
            static_cast<btScalar>(q.w)};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The Bullet transform of a pose, without its scale (Bullet shapes carry the scale themselves).
inline btTransform ToBt(const ObjectPose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

}  // namespace engine
