#include "game/camera/CamController.h"

#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/workshop/PointerRay.h"
#include "game/workshop/newTouchPainter.h"

namespace {
// A press ray reaches anything in the workshop.
constexpr float kPressRayLength = 1000000.0f;
constexpr float kTiltLimit = 70.0f;
constexpr float kTurnPerPixelSecond = 10.0f;
}  // namespace

// The next sample then starts from the pointer's current place, not from one taken before the
// component was disabled.
void CamController::OnEnable() {
    _velocity = kNoSample;
}

void CamController::Start() {
    cam_ = GetComponent<engine::Camera>();
    if (!cam_)
        throw std::runtime_error("CamController on '" + gameObject().Name() +
                                 "' needs a Camera on its object");
    painter_ = GetComponent<newTouchPainter>();
    painable_ = engine::LayerMask::FromNames(services().project, {"Painable"});
    defaultFOV_ = cam_->fieldOfView;
}

void CamController::Update() {
    if (cam_) Controll();  // without a camera, Start has already logged why
}

// A press and release within one frame ends as released, because MouseUp runs after MouseDown.
void CamController::Controll() {
    MouseDown();
    MouseUp();
    MousePush();
}

void CamController::MouseDown() {
    const engine::Input& input = services().input;
    if (!input.PointerPressed()) return;
    if (input.TouchCount() >= 2) {
        Zooming();
        return;
    }
    if (game::PressTakenOver(*cam_)) {  // a control or card drawn over the view took it: no paint, no turn
        controll = false;
        _velocity = kNoSample;
        return;
    }
    engine::RaycastHit hit;
    const bool onToy =
        services().Get<engine::PhysicsWorld>().Raycast(cam_->PointerRay(), kPressRayLength, painable_, hit);
    controll = !onToy;
    SetPainterEnabled(onToy);
    if (onToy) {
        _velocity = kNoSample;
        return;
    }
    CalculateMouse();
    RotatePoint();
}

void CamController::MouseUp() {
    if (!services().input.PointerReleased()) return;
    controll = false;
    SetPainterEnabled(true);
    _velocity = kNoSample;
    oldFOV = 0.0f;
}

void CamController::MousePush() {
    const engine::Input& input = services().input;
    if (input.PointerHeld() && input.TouchCount() <= 1) {
        if (controll) {
            CalculateMouse();
            RotatePoint();
        } else {
            _velocity = kNoSample;
        }
        // Forgets the finger distance so that the next pinch starts without a jump.
        oldFOV = 0.0f;
    } else if (input.TouchCount() >= 2) {
        Zooming();
        // If turning goes on with one finger, it starts from a fresh sample.
        _velocity = kNoSample;
    }
}

void CamController::CalculateMouse() {
    const engine::Vec3 p = services().input.PointerPosition();
    if (_velocity == kNoSample) _oldMousePos = p;
    // Six pixels at 60 fps turn 6 * (1/60 * 10) = 1 degree.
    _velocity = (p - _oldMousePos) * (services().clock.DeltaTime() * kTurnPerPixelSecond);
    _oldMousePos = p;
}

void CamController::RotatePoint() {
    rot += _velocity;
    rot.y = engine::Clamp(rot.y, -kTiltLimit, kTiltLimit);
    // The tilt is applied as the z angle, with x held at 0.
    if (point) point->transform().SetRotation(engine::EulerToQuat({0.0f, rot.x, rot.y}));
}

void CamController::Zooming() {
    const engine::Input& input = services().input;
    if (input.TouchCount() < 2) return;
    const float d = glm::distance(input.TouchPosition(0), input.TouchPosition(1));
    // Spreading the fingers narrows the view: going from 200 to 260 pixels at 60 fps changes it by
    // -60 / 60 = -1 degree. A second call in the same frame changes nothing, since oldFOV already
    // equals d.
    const float change = oldFOV == 0.0f ? 0.0f : oldFOV - d;
    oldFOV = d;
    cam_->fieldOfView =
        engine::Clamp(cam_->fieldOfView + change * services().clock.DeltaTime(), minFOV, defaultFOV_);
}

void CamController::SetPainterEnabled(bool enabled) {
    if (painter_) painter_->SetEnabled(enabled);
}

void CamController::Describe(engine::TypeBuilder<CamController>& t) {
    t.Field("controll", &CamController::controll)
        .Field("point", &CamController::point)
        .Field("minFOV", &CamController::minFOV);
}
