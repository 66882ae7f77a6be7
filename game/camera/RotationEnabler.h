#pragma once
// Put on a control or a handled 3D object (with a collider): while it is being handled, camera turning
// and painting stop. Pointer down, drag and click on the element, and a press on its collider, disable
// the main camera's CamController and its painter together; pointer up or exit on the element, and the
// release of a press on its collider, enable both again. A control taken away while it holds them (it is
// deactivated or removed before the release reaches it, as a bought palette's box is) lets go of the
// very controller and painter it switched off, those of them that still exist: when the scene ends with
// a finger down, the camera may already be gone, and then there is nothing left to let go. Without
// CamController or painter on the main camera a pointer event throws std::runtime_error.
#include "engine/scene/Component.h"

class CamController;
class newTouchPainter;
namespace engine {
template <class T>
class TypeBuilder;
}

class RotationEnabler : public engine::Component {
public:
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<RotationEnabler>&) {}

private:
    void SetCameraEnabled(bool enabled);
    // What it switched off and has not switched on since; empty when it holds nothing.
    engine::Ref<CamController> heldController_;
    engine::Ref<newTouchPainter> heldPainter_;
};
