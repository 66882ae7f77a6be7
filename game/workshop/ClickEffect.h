#pragma once
// On a camera: in a frame the pointer goes down (with at most one finger), spawns the pressed 3D button's
// effect at the touched point, facing the world origin, on the button's layer (so the camera that draws
// the button draws it). The ray goes through this camera, against the layers it draws; a press that
// something drawn over this camera's picture took (game::PressTakenOver) spawns nothing.
#include "engine/scene/Component.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class ClickEffect : public engine::Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ClickEffect>&) {}

private:
    static void OnLayer(engine::GameObject& o, int layer);
    engine::Ref<engine::Camera> _cam;
};
