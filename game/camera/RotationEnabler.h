#pragma once
// Put on a control or a handled 3D object (with a collider): while it is being handled, camera turning
// and painting stop. Pointer down, drag and click on the element, and a press on its collider, disable
// the main camera's CamController and its painter together; pointer up or exit on the element, and the
// release of a press on its collider, enable both again. A control taken away while it holds them (it is
// deactivated or removed before the release reaches it, as a bought palette's box is) lets them go
// then. Without CamController or painter on the main camera the event throws std::runtime_error.
#include "engine/scene/Component.h"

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
    bool holding_ = false;  // it switched them off and has not switched them on since
};
