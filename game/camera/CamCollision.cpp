/*
 * Pulls a camera in along a fixed direction when an obstacle stands between it and its parent.
 * Awake takes the direction from the local position and Start the full distance; Update needs both
 * to place the far end of its line and ease the camera to the chosen distance.
 */
#include "game/camera/CamCollision.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace {
// Stop a little short of the obstacle so that the near plane does not cut into it.
constexpr float kHitMargin = 0.9f;
}  // namespace

void CamCollision::Awake() {
    const engine::Vec3 local = transform().LocalPosition();
    distance = glm::length(local);
    // A camera exactly on its pivot has no direction; the zero vector avoids a division by zero.
    dollyDir = distance > 0.0f ? local / distance : engine::Vec3(0, 0, 0);
}

void CamCollision::Start() {
    obstacles_ = engine::LayerMask::FromNames(services().project, {"Obstacle"});
    if (const engine::Transform* parent = transform().Parent())
        maxDistance = glm::distance(parent->Position(), transform().Position());
}

void CamCollision::Update() {
    const engine::Transform* parent = transform().Parent();
    if (!parent) return;
    const engine::Vec3 desired = parent->TransformPoint(dollyDir * maxDistance);
    engine::RaycastHit hit;
    // A hit at 3 units gives 3 * 0.9 = 2.7, before the clamp.
    if (services().Get<engine::PhysicsWorld>().Linecast(parent->Position(), desired, obstacles_, hit))
        distance = engine::Clamp(hit.distance * kHitMargin, minDistance, maxDistance);
    else
        distance = maxDistance;
    // At 60 fps and smooth 10 the camera covers 1/6 of the remaining way each frame; the clamp
    // prevents overshoot when a frame lasts over 0.1 s.
    const float t = engine::Clamp01(services().clock.DeltaTime() * smooth);
    transform().SetLocalPosition(engine::Lerp(transform().LocalPosition(), dollyDir * distance, t));
}

void CamCollision::Describe(engine::TypeBuilder<CamCollision>& t) {
    t.Field("maxDistance", &CamCollision::maxDistance)
        .Field("minDistance", &CamCollision::minDistance)
        .Field("smooth", &CamCollision::smooth)
        .Field("distance", &CamCollision::distance);
}
