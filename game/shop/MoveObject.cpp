/*
 * Moves an object toward its target by repeating one small step in a coroutine: test for arrival,
 * ease the camera, move, turn, wait. The target fields are read afresh on each step, so changing
 * `newPosition` or `newRotation` redirects a glide that is already running. ShopTrip relies on
 * Arrived to learn when the camera is home.
 */
#include "game/shop/MoveObject.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/CamController.h"

namespace {
constexpr float kArrivedDegrees = 0.1f;
// The field of view's share of the way back per step: smoothstep(0, 1, 0.1).
constexpr float kFieldOfViewEase = 0.1f;
}  // namespace

void MoveObject::Start() {
    // Replaces whatever the scene data put in this field; without a controller on the object the
    // field of view is left alone.
    camController = GetComponent<CamController>();
}

void MoveObject::Go() {
    // The wait is copied here, so a later change of `speed` counts only from the next Go.
    StartRoutine(Moving(speed));
}

bool MoveObject::Arrived() const {
    const engine::Quat target = engine::EulerToQuat(newRotation);
    return glm::distance(transform().Position(), newPosition) <= limit &&
           engine::Angle(transform().Rotation(), target) <= kArrivedDegrees;
}

void MoveObject::EaseFieldOfView(engine::Camera& camera) const {
    const float fov = camera.fieldOfView;
    // With a field of view of 40 and a default of 60, one step gives 40 + 20 * 0.028 = 40.56.
    camera.fieldOfView =
        fov + (camController->defaultFOV() - fov) * engine::SmoothStep(0.0f, 1.0f, kFieldOfViewEase);
}

engine::Routine MoveObject::Moving(float waitTime) {
    engine::Ref<engine::Camera> camera = GetComponent<engine::Camera>();
    for (;;) {
        // Tested before moving, so an object already in place ends without a wait. The shares
        // alone never close the gap: straight out from the origin, 1 unit shrinks to 0.7, 0.49 and
        // so on to 0.082 at the seventh step, and the snap does the rest.
        if (Arrived()) {
            transform().SetPosition(newPosition);
            transform().SetRotation(engine::EulerToQuat(newRotation));
            co_return;
        }
        if (camController && camera) EaseFieldOfView(*camera);
        transform().SetPosition(engine::Slerp(transform().Position(), newPosition, smoothTimePos));
        transform().SetRotation(
            engine::Slerp(transform().Rotation(), engine::EulerToQuat(newRotation), smoothTimeRot));
        co_await engine::WaitSeconds{waitTime};
    }
}

void MoveObject::Describe(engine::TypeBuilder<MoveObject>& t) {
    t.Field("limit", &MoveObject::limit)
        .Field("speed", &MoveObject::speed)
        .Field("newPosition", &MoveObject::newPosition)
        .Field("newRotation", &MoveObject::newRotation)
        .Field("smoothTimePos", &MoveObject::smoothTimePos)
        .Field("smoothTimeRot", &MoveObject::smoothTimeRot)
        .Field("camController", &MoveObject::camController)
        .Operation("Go", &MoveObject::Go);
}
