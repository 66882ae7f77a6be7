/*
 * Rolls the main camera between its rest pose and the same pose turned by 180 degrees. Push starts
 * an EffectEnum routine, which takes its direction from the CameraController's unfolded flag and
 * updates the flag once the turn is done. Upright stops running turns first, then uses upright_ to
 * send its own routines to rest whatever the flag says.
 */
#include "game/balldrop/RotateCameraEffect.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/CameraController.h"

namespace {
constexpr float kStepDegrees = 4.0f;  // per routine and frame
constexpr float kCloseEnough = 5.0f;  // degrees
constexpr float kTilt = 20.0f;        // the camera's rest tilt, degrees
constexpr float kAtRest = 0.01f;      // degrees
const engine::Vec3 kRest(kTilt, 0.0f, 0.0f), kTurned(kTilt, 0.0f, 180.0f);
}  // namespace

void RotateCameraEffect::Push() {
    Effect::Push();
    Interact();
}

void RotateCameraEffect::Upright(engine::Scene& scene) {
    for (engine::Component* c : scene.LiveComponents())
        if (auto* spin = dynamic_cast<RotateCameraEffect*>(c);
            spin && !spin->gameObject().DestroyRequested()) {
            // A turn left running would go on adding degrees alongside the one started below.
            spin->StopAllRoutines();
            spin->Finish();
        }
    engine::Camera* cam = engine::Camera::Main(scene);
    if (!cam) return;
    if (engine::Angle(cam->transform().LocalRotation(), engine::EulerToQuat(kRest)) < kAtRest) {
        if (auto* follow = cam->GetComponent<CameraController>()) follow->unfolded = false;
        return;
    }
    auto& back = scene.CreateObject("effect").AddComponent<RotateCameraEffect>();
    back.upright_ = true;
    // Two routines each add 4 degrees a round, so the view rights itself twice as fast; upright_
    // must be set before they start.
    back.Interact();
    back.Interact();
}

void RotateCameraEffect::Interact() {
    StartRoutine(EffectEnum());
}

engine::Routine RotateCameraEffect::EffectEnum() {
    engine::Camera* cam = engine::Camera::Main(scene());
    auto* follow = cam ? cam->GetComponent<CameraController>() : nullptr;
    if (!follow) {
        Finish();
        co_return;
    }
    engine::Transform& t = cam->transform();
    // Fixed before the loop, while the flag still tells which pose the turn starts from.
    const engine::Vec3 target = upright_ || follow->unfolded ? kRest : kTurned;
    // From 180 the roll climbs in steps of 4 to 356, which is 4 degrees from rest and ends the
    // loop. The window of 5 degrees either side is wider than a step, so the roll cannot jump over
    // it.
    while (engine::Angle(t.LocalRotation(), engine::EulerToQuat(target)) > kCloseEnough) {
        co_await engine::WaitSeconds{0.01f};
        const engine::Vec3 e = t.LocalEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, e.z + kStepDegrees});
    }
    t.SetEulerAngles(target);
    follow->unfolded = !upright_ && !follow->unfolded;
    Finish();
}

void RotateCameraEffect::Describe(engine::TypeBuilder<RotateCameraEffect>& t) {
    DescribeEffect(t);
}
