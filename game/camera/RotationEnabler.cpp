#include "game/camera/RotationEnabler.h"

#include "game/camera/CamController.h"
#include "game/camera/CameraRig.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

void RotationEnabler::SetCameraEnabled(bool enabled) {
    CamController& controller = game::MainCamController(scene());
    newTouchPainter& painter = game::MainPainter(scene());
    controller.SetEnabled(enabled);
    painter.SetEnabled(enabled);
    heldController_ = enabled ? nullptr : &controller;
    heldPainter_ = enabled ? nullptr : &painter;
}

void RotationEnabler::OnDisable() {
    if (heldController_) heldController_->SetEnabled(true);
    if (heldPainter_) heldPainter_->SetEnabled(true);
    heldController_ = nullptr;
    heldPainter_ = nullptr;
}

void RotationEnabler::OnPointerDown(const engine::PointerEventData&) {
    SetCameraEnabled(false);
}
void RotationEnabler::OnDrag(const engine::PointerEventData&) {
    SetCameraEnabled(false);
}
void RotationEnabler::OnPointerClick(const engine::PointerEventData&) {
    SetCameraEnabled(false);
}
void RotationEnabler::OnPointerUp(const engine::PointerEventData&) {
    SetCameraEnabled(true);
}
void RotationEnabler::OnPointerExit(const engine::PointerEventData&) {
    SetCameraEnabled(true);
}
void RotationEnabler::OnMouseDown() {
    SetCameraEnabled(false);
}
void RotationEnabler::OnMouseUp() {
    SetCameraEnabled(true);
}
