#pragma once
// On the camera: in a frame the pointer goes down (with at most one finger), spawns the pressed 3D
// button's effect at the touched point, facing the world origin.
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
    engine::Ref<engine::Camera> _cam;
};
